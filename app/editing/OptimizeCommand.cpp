#include "editing/OptimizeCommand.h"
#include "document/SceneWriter.h"
#include "editing/GeometryTools.h"
#include "editing/SceneCopy.h"

using namespace FX;

FXIMPLEMENT(OptimizeCommand, EditCommand, NULL, 0)

OptimizeCommand::OptimizeCommand() : writer(NULL), adopted(false) {}

OptimizeCommand::OptimizeCommand(SceneWriter* writer, osg::Node* before, osg::Node* after)
    : EditCommand("Optimize"), writer(writer), before(before), after(after), adopted(false) {}

OptimizeCommand* OptimizeCommand::make(SceneWriter* writer, osg::Node* root, unsigned int passes) {
  osg::ref_ptr<osg::Node> copy = independentCopy(*root);
  optimize(*copy, passes);
  return new OptimizeCommand(writer, root, copy.get());
}

void OptimizeCommand::undo() {
  writer->writeRoot(before.get(), false);
}

// The copy was made of the scene as a save writes it, which the views
// have not played yet: the document remembers its values the first time.
void OptimizeCommand::redo() {
  writer->writeRoot(after.get(), !adopted);
  adopted = true;
}
