/*
 * Undoes and redoes a vertex edit by handing the document one of two stored runs, both written
 * from the same first row. The counted reference keeps the geometry alive while the command
 * exists.
 */
#include "VertexCommand.h"
#include "SceneDocument.h"

using namespace FX;

FXIMPLEMENT(VertexCommand, EditCommand, NULL, 0)

VertexCommand::VertexCommand() : document(NULL), firstRow(0) {}

VertexCommand::VertexCommand(SceneDocument* document, osg::Geometry* geometry, unsigned int firstRow,
                             const std::vector<osg::Vec3>& before, const std::vector<osg::Vec3>& after)
    : EditCommand("Vertex Edit"), document(document), geometry(geometry), firstRow(firstRow), before(before),
      after(after) {}

void VertexCommand::undo() {
  document->writeVertices(geometry.get(), firstRow, before);
}

void VertexCommand::redo() {
  document->writeVertices(geometry.get(), firstRow, after);
}

FXuint VertexCommand::size() const {
  // Capacity counts reserved elements too, as they occupy memory.
  return static_cast<FXuint>(sizeof(*this) + (before.capacity() + after.capacity()) * sizeof(osg::Vec3));
}
