#include "editing/OptimizeCommand.h"
#include "document/SceneDocument.h"
#include "editing/GeometryTools.h"
#include "editing/SceneCopy.h"

using namespace FX;

FXIMPLEMENT(OptimizeCommand, EditCommand, NULL, 0)

OptimizeCommand::OptimizeCommand() : document(NULL), adopted(false) {}

OptimizeCommand::OptimizeCommand(SceneDocument* document, osg::Node* before, osg::Node* after)
    : EditCommand("Optimize"), document(document), before(before), after(after), adopted(false) {}

OptimizeCommand* OptimizeCommand::make(SceneDocument* document, unsigned int passes) {
  osg::ref_ptr<osg::Node> copy = independentCopy(*document->getRoot());
  optimize(*copy, passes);
  return new OptimizeCommand(document, document->getRoot(), copy.get());
}

void OptimizeCommand::undo() {
  document->showAsRoot(before.get(), false);
}

// The copy was made of the scene as a save writes it, which the views
// have not played yet: the document remembers its values the first time.
void OptimizeCommand::redo() {
  document->showAsRoot(after.get(), !adopted);
  adopted = true;
}
