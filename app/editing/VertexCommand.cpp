#include "editing/VertexCommand.h"
#include "document/SceneWriter.h"

using namespace FX;

FXIMPLEMENT(VertexCommand, EditCommand, NULL, 0)

VertexCommand::VertexCommand() : writer(NULL), firstRow(0) {}

VertexCommand::VertexCommand(SceneWriter* writer, osg::Geometry* geometry, unsigned int firstRow,
                             const std::vector<osg::Vec3>& before, const std::vector<osg::Vec3>& after)
    : EditCommand("Vertex Edit"), writer(writer), geometry(geometry), firstRow(firstRow), before(before),
      after(after) {}

void VertexCommand::undo() {
  writer->writeVertices(geometry.get(), firstRow, before);
}

void VertexCommand::redo() {
  writer->writeVertices(geometry.get(), firstRow, after);
}

FXuint VertexCommand::size() const {
  return static_cast<FXuint>(sizeof(*this) + (before.capacity() + after.capacity()) * sizeof(osg::Vec3));
}
