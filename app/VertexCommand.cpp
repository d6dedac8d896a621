#include "VertexCommand.h"
#include "ViewerWindow.h"

using namespace FX;

FXIMPLEMENT(VertexCommand, EditCommand, NULL, 0)

VertexCommand::VertexCommand() : window(NULL), firstRow(0) {}

VertexCommand::VertexCommand(ViewerWindow* window, osg::Geometry* geometry, FXint firstRow,
                             const std::vector<osg::Vec3>& before, const std::vector<osg::Vec3>& after)
    : EditCommand("Vertex Edit"), window(window), geometry(geometry), firstRow(firstRow), before(before),
      after(after) {}

void VertexCommand::undo() {
  window->writeVertices(geometry.get(), firstRow, before);
  window->showVertices(geometry.get(), firstRow, static_cast<FXint>(before.size()));
}

void VertexCommand::redo() {
  window->writeVertices(geometry.get(), firstRow, after);
  window->showVertices(geometry.get(), firstRow, static_cast<FXint>(after.size()));
}

FXuint VertexCommand::size() const {
  return static_cast<FXuint>(sizeof(*this) + (before.capacity() + after.capacity()) * sizeof(osg::Vec3));
}
