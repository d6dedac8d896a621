/*
 * Gives up the primitive sets that geometries keep aside, and can keep them aside again. drop
 * collects each geometry with its keeper, and undo and redo hand the whole list to the writer in
 * one call, with the keepers or with NULL in their stead.
 */
#include "editing/DropPrimitivesCommand.h"
#include "document/SceneWriter.h"
#include "reading/UndrawnPrimitives.h"

using namespace FX;

FXIMPLEMENT(DropPrimitivesCommand, EditCommand, NULL, 0)

DropPrimitivesCommand::DropPrimitivesCommand() : writer(NULL) {}

DropPrimitivesCommand::DropPrimitivesCommand(SceneWriter* writer, std::vector<Dropped>& dropped)
    : EditCommand("Drop Primitive Sets"), writer(writer) {
  // The swap leaves the caller's vector empty.
  this->dropped.swap(dropped);
}

DropPrimitivesCommand* DropPrimitivesCommand::drop(SceneWriter* writer,
                                                   const std::vector<osg::Geometry*>& geometries) {
  std::vector<Dropped> dropped;
  // Geometries without a keeper are passed over. The keeper is referenced here so that undo still
  // has it after redo has detached it.
  for (osg::Geometry* geometry : geometries)
    if (osg::Object* keeper = UndrawnPrimitives::keeperOf(*geometry)) dropped.push_back(Dropped{geometry, keeper});
  return dropped.empty() ? NULL : new DropPrimitivesCommand(writer, dropped);
}

void DropPrimitivesCommand::undo() {
  std::vector<std::pair<osg::Geometry*, osg::Object*>> keepers;
  for (const Dropped& entry : dropped) keepers.push_back(std::make_pair(entry.geometry.get(), entry.keeper.get()));
  writer->writePrimitivesAside(keepers);
}

void DropPrimitivesCommand::redo() {
  std::vector<std::pair<osg::Geometry*, osg::Object*>> keepers;
  // The NULL needs its cast so that make_pair deduces a pointer type that fits the pair.
  for (const Dropped& entry : dropped)
    keepers.push_back(std::make_pair(entry.geometry.get(), static_cast<osg::Object*>(NULL)));
  writer->writePrimitivesAside(keepers);
}
