#include "editing/EmptyGroupsCommand.h"
#include "document/SceneWriter.h"

using namespace FX;

FXIMPLEMENT(EmptyGroupsCommand, EditCommand, NULL, 0)

EmptyGroupsCommand::EmptyGroupsCommand() : writer(NULL) {}

EmptyGroupsCommand::EmptyGroupsCommand(SceneWriter* writer, const std::vector<osg::ref_ptr<osg::Group>>& groups)
    : EditCommand("Remove Empty Groups"), writer(writer), groups(groups) {}

EmptyGroupsCommand* EmptyGroupsCommand::remove(SceneWriter* writer, const std::vector<osg::Group*>& groups) {
  std::vector<osg::ref_ptr<osg::Group>> going;
  for (osg::Group* group : groups)
    if (group->getNumChildren() == 0 && group->getNumParents() != 0) going.push_back(group);
  return going.empty() ? NULL : new EmptyGroupsCommand(writer, going);
}

// Each place is noted as the group leaves it, so that putting them back in
// the opposite order restores every parent's list as it was.
void EmptyGroupsCommand::redo() {
  taken.clear();
  for (const osg::ref_ptr<osg::Group>& group : groups)
    while (group->getNumParents() != 0) {
      const ChildPlace place = placeOf(group->getParent(0), group.get());
      taken.push_back(Taken{place, group.get()});
      writer->writeRemovedChild(place);
    }
}

void EmptyGroupsCommand::undo() {
  for (std::vector<Taken>::reverse_iterator back = taken.rbegin(); back != taken.rend(); ++back)
    writer->writeAddedChild(back->place, back->group.get());
}
