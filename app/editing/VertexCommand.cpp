/*
 * Replays one edit of a geometry's vertex rows in either direction by handing the saved runs to
 * the scene writer, which does the writing. Undo and redo make the same call and differ only in
 * which list they take and in its order.
 */
#include "editing/VertexCommand.h"
#include "document/SceneWriter.h"

using namespace FX;

FXIMPLEMENT(VertexCommand, EditCommand, NULL, 0)

VertexCommand::VertexCommand() : writer(NULL) {}

VertexCommand::VertexCommand(SceneWriter* writer, osg::Geometry* geometry, const std::vector<VertexRows>& before,
                             const std::vector<VertexRows>& after)
    : EditCommand("Vertex Edit"), writer(writer), geometry(geometry), before(before), after(after) {}

void VertexCommand::undo() {
  // The opposite order to redo: where two runs cover the same row, the first run's bytes are
  // written last and stay.
  for (std::vector<VertexRows>::const_reverse_iterator rows = before.rbegin(); rows != before.rend(); ++rows)
    writer->writeVertexRows(geometry.get(), *rows);
}

void VertexCommand::redo() {
  for (const VertexRows& rows : after) writer->writeVertexRows(geometry.get(), rows);
}

FXuint VertexCommand::size() const {
  // Counts reserved room, not just filled room; the geometry itself is left out.
  size_t bytes = sizeof(*this) + (before.capacity() + after.capacity()) * sizeof(VertexRows);
  for (const VertexRows& rows : before) bytes += rows.bytes.capacity();
  for (const VertexRows& rows : after) bytes += rows.bytes.capacity();
  return static_cast<FXuint>(bytes);
}
