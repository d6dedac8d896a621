#include "document/ExternalFileFolder.h"

#include <algorithm>
#include <osgDB/Registry>

// The pager copies the library's options for each request it makes, with
// the search path they hold then.
void ExternalFileFolder::follow(const std::string& folder) {
  forget();
  current = folder;
  if (current.empty()) return;
  osgDB::Registry* registry = osgDB::Registry::instance();
  if (!registry->getOptions()) registry->setOptions(new osgDB::Options);
  registry->getOptions()->getDatabasePathList().push_front(current);
}

ExternalFileFolder::~ExternalFileFolder() {
  forget();
}

void ExternalFileFolder::forget() {
  osgDB::Options* options = osgDB::Registry::instance()->getOptions();
  if (current.empty() || !options) return;
  osgDB::FilePathList& paths = options->getDatabasePathList();
  const osgDB::FilePathList::iterator at = std::find(paths.begin(), paths.end(), current);
  if (at != paths.end()) paths.erase(at);
  current.clear();
}
