/*
 * Puts the test plug-ins' folder in the environment for child processes and, without duplicating
 * it, at the front of this process's own library path.
 */
#include "FaultyReaders.h"

#include <algorithm>
#include <cstdlib>
#include <osgDB/Registry>

void useFaultyReaders() {
  setenv("OSG_LIBRARY_PATH", SGE_TEST_PLUGINS, 1);
  osgDB::FilePathList& libraries = osgDB::Registry::instance()->getLibraryFilePathList();
  if (std::find(libraries.begin(), libraries.end(), SGE_TEST_PLUGINS) == libraries.end())
    libraries.push_front(SGE_TEST_PLUGINS);
}

std::string editorBinary() {
  return SGE_EDITOR_PATH;
}
