/*
 * Takes one object out of the scene and puts it back, by way of the SceneWriter. The constructors
 * only take references and remove nothing; redo does the removing.
 */
#include "editing/DeleteCommand.h"
#include "document/SceneWriter.h"

using namespace FX;

FXIMPLEMENT(DeleteCommand, EditCommand, NULL, 0)

DeleteCommand::DeleteCommand() : writer(NULL), place(), index(0) {}

// The child is looked up by its index, so the place must still hold it when the command is built.
DeleteCommand::DeleteCommand(SceneWriter* writer, const ChildPlace& place)
    : EditCommand("Delete"), writer(writer), place(place), child(place.parent->getChild(place.index)), index(0) {}

DeleteCommand::DeleteCommand(SceneWriter* writer, osg::Geometry* geometry, unsigned int index)
    : EditCommand("Delete"), writer(writer), place(), geometry(geometry), index(index),
      primitiveSet(geometry->getPrimitiveSet(index)) {}

void DeleteCommand::undo() {
  if (geometry.valid())
    writer->writeAddedPrimitiveSet(geometry.get(), index, primitiveSet.get());
  else
    writer->writeAddedChild(place, child.get());
}

void DeleteCommand::redo() {
  // Removal goes by position, not by object, so the siblings must stand as they did when the
  // command was built.
  if (geometry.valid())
    writer->writeRemovedPrimitiveSet(geometry.get(), index);
  else
    writer->writeRemovedChild(place);
}
