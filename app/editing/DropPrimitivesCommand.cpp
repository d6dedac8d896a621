#include "editing/DropPrimitivesCommand.h"
#include "document/SceneDocument.h"
#include "reading/UndrawnPrimitives.h"

using namespace FX;

FXIMPLEMENT(DropPrimitivesCommand, EditCommand, NULL, 0)

DropPrimitivesCommand::DropPrimitivesCommand() : document(NULL) {}

DropPrimitivesCommand::DropPrimitivesCommand(SceneDocument* document, std::vector<Dropped>& dropped)
    : EditCommand("Drop Primitive Sets"), document(document) {
  this->dropped.swap(dropped);
}

DropPrimitivesCommand* DropPrimitivesCommand::drop(SceneDocument* document,
                                                   const std::vector<osg::Geometry*>& geometries) {
  std::vector<Dropped> dropped;
  for (osg::Geometry* geometry : geometries)
    if (osg::Object* keeper = UndrawnPrimitives::keeperOf(*geometry)) dropped.push_back(Dropped{geometry, keeper});
  return dropped.empty() ? NULL : new DropPrimitivesCommand(document, dropped);
}

void DropPrimitivesCommand::undo() {
  for (std::vector<Dropped>::reverse_iterator back = dropped.rbegin(); back != dropped.rend(); ++back)
    document->keepPrimitivesAside(back->geometry.get(), back->keeper.get());
}

void DropPrimitivesCommand::redo() {
  for (const Dropped& entry : dropped) document->keepPrimitivesAside(entry.geometry.get(), NULL);
}
