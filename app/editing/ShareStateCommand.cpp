#include "editing/ShareStateCommand.h"
#include "document/SceneDocument.h"

using namespace FX;

FXIMPLEMENT(ShareStateCommand, EditCommand, NULL, 0)

ShareStateCommand::ShareStateCommand() : document(NULL) {}

ShareStateCommand::ShareStateCommand(SceneDocument* document, std::vector<Change>& changes)
    : EditCommand("Share State Sets"), document(document) {
  this->changes.swap(changes);
}

ShareStateCommand* ShareStateCommand::share(SceneDocument* document, const std::vector<Sharing>& sharings) {
  std::vector<Change> changes;
  for (const Sharing& sharing : sharings)
    if (sharing.owner->getStateSet() != sharing.shared.get())
      changes.push_back(Change{sharing, sharing.owner->getStateSet()});
  return changes.empty() ? NULL : new ShareStateCommand(document, changes);
}

void ShareStateCommand::undo() {
  std::vector<std::pair<osg::Node*, osg::StateSet*>> stateSets;
  for (const Change& change : changes)
    stateSets.push_back(std::make_pair(change.sharing.owner.get(), change.before.get()));
  document->replaceStates(stateSets);
}

void ShareStateCommand::redo() {
  std::vector<std::pair<osg::Node*, osg::StateSet*>> stateSets;
  for (const Change& change : changes)
    stateSets.push_back(std::make_pair(change.sharing.owner.get(), change.sharing.shared.get()));
  document->replaceStates(stateSets);
}
