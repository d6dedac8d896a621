/*
 * Undoes and redoes the removal of a child at a place or of a primitive set at an index, through
 * calls on the document. Whether geometry is set decides, in both directions, which of the two the
 * step stands for.
 */
#include "editing/DeleteCommand.h"
#include "document/SceneDocument.h"

using namespace FX;

FXIMPLEMENT(DeleteCommand, EditCommand, NULL, 0)

DeleteCommand::DeleteCommand() : document(NULL), place(), index(0) {}

// Build the step before the removal: the child is read from the parent at the index here.
DeleteCommand::DeleteCommand(SceneDocument* document, const ChildPlace& place)
    : EditCommand("Delete"), document(document), place(place), child(place.parent->getChild(place.index)), index(0) {}

// The primitive set too is fetched while it still sits at index.
DeleteCommand::DeleteCommand(SceneDocument* document, osg::Geometry* geometry, unsigned int index)
    : EditCommand("Delete"), document(document), place(), geometry(geometry), index(index),
      primitiveSet(geometry->getPrimitiveSet(index)) {}

void DeleteCommand::undo() {
  if (geometry.valid())
    document->putPrimitiveSet(geometry.get(), index, primitiveSet.get());
  else
    document->putChild(place, child.get());
}

void DeleteCommand::redo() {
  if (geometry.valid())
    document->takePrimitiveSet(geometry.get(), index);
  else
    document->takeChild(place);
}
