/*
 * Swaps the state sets of several owners in one call to the writer. share keeps the owners whose
 * state set would change and records what each held; undo and redo then pair the same owners with
 * the old sets or the shared ones.
 */
#include "editing/ShareStateCommand.h"
#include "document/SceneWriter.h"

using namespace FX;

FXIMPLEMENT(ShareStateCommand, EditCommand, NULL, 0)

ShareStateCommand::ShareStateCommand() : writer(NULL) {}

ShareStateCommand::ShareStateCommand(SceneWriter* writer, std::vector<Change>& changes)
    : EditCommand("Share State Sets"), writer(writer) {
  this->changes.swap(changes);
}

ShareStateCommand* ShareStateCommand::share(SceneWriter* writer, const std::vector<Sharing>& sharings) {
  std::vector<Change> changes;
  // State sets are compared by address, so an equal but separate one still counts as a change.
  for (const Sharing& sharing : sharings)
    if (sharing.owner->getStateSet() != sharing.shared.get())
      changes.push_back(Change{sharing, sharing.owner->getStateSet()});
  return changes.empty() ? NULL : new ShareStateCommand(writer, changes);
}

void ShareStateCommand::undo() {
  // These raw pointers stay valid through the call because changes holds a reference to each
  // object.
  std::vector<std::pair<osg::Node*, osg::StateSet*>> stateSets;
  for (const Change& change : changes)
    stateSets.push_back(std::make_pair(change.sharing.owner.get(), change.before.get()));
  writer->writeReplacedStateSets(stateSets);
}

void ShareStateCommand::redo() {
  std::vector<std::pair<osg::Node*, osg::StateSet*>> stateSets;
  for (const Change& change : changes)
    stateSets.push_back(std::make_pair(change.sharing.owner.get(), change.sharing.shared.get()));
  writer->writeReplacedStateSets(stateSets);
}
