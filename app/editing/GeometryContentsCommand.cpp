/*
 * Swaps the arrays and primitive sets of geometries for those a tool made, and back. make runs the
 * tool and keeps a before and an after for each geometry whose contents differ; it leaves the
 * geometries themselves alone. redo and undo then pass one or the other to give, which writes it
 * into the same geometry object.
 */
#include "editing/GeometryContentsCommand.h"
#include "document/SceneWriter.h"
#include "editing/GeometryTools.h"

#include <osgDB/ReaderWriter>
#include <sstream>

using namespace FX;

FXIMPLEMENT(GeometryContentsCommand, EditCommand, NULL, 0)

namespace {

// Whether two geometries hold the same arrays and primitives, as the
// library's native format writes them.
bool sameContents(const osg::Geometry& a, const osg::Geometry& b) {
  osgDB::ReaderWriter* writer = osgDB::Registry::instance()->getReaderWriterForExtension("osgt");
  // Without the writer nothing can be compared, so the contents count as different and the change
  // is kept.
  if (!writer) return false;
  std::ostringstream first, second;
  writer->writeObject(a, first);
  writer->writeObject(b, second);
  return first.str() == second.str();
}

}

GeometryContentsCommand::GeometryContentsCommand() : writer(NULL) {}

GeometryContentsCommand::GeometryContentsCommand(SceneWriter* writer, const char* action,
                                                 std::vector<Change>& changes)
    : EditCommand(action), writer(writer) {
  this->changes.swap(changes);
}

GeometryContentsCommand* GeometryContentsCommand::make(
    SceneWriter* writer, const char* action, const std::vector<osg::Geometry*>& geometries,
    const std::function<osg::ref_ptr<osg::Geometry>(const osg::Geometry&)>& tool) {
  std::vector<Change> changes;
  for (osg::Geometry* geometry : geometries) {
    if (!arraysCoverVertices(*geometry)) continue;
    osg::ref_ptr<osg::Geometry> after = tool(*geometry);
    // The shallow copy shares the arrays and primitive sets with the geometry and holds references
    // to them, so they outlive their replacement without being duplicated.
    if (!sameContents(*geometry, *after))
      changes.push_back(Change{geometry, new osg::Geometry(*geometry, osg::CopyOp::SHALLOW_COPY), after});
  }
  return changes.empty() ? NULL : new GeometryContentsCommand(writer, action, changes);
}

void GeometryContentsCommand::give(osg::Geometry* geometry, const osg::Geometry& contents) {
  // Sets go out from the last to the first, so that the indices still to come stay valid: of three
  // sets, 2, 1, then 0. They leave before the arrays change and the new ones enter after, so no
  // set is paired with arrays it wasn't made for.
  for (unsigned int i = geometry->getNumPrimitiveSets(); i-- > 0;) writer->writeRemovedPrimitiveSet(geometry, i);
  writer->writeArraysOf(geometry, contents);
  for (unsigned int i = 0; i < contents.getNumPrimitiveSets(); ++i)
    writer->writeAddedPrimitiveSet(geometry, i, const_cast<osg::PrimitiveSet*>(contents.getPrimitiveSet(i)));
}

void GeometryContentsCommand::undo() {
  for (std::vector<Change>::reverse_iterator change = changes.rbegin(); change != changes.rend(); ++change)
    give(change->geometry.get(), *change->before);
}

void GeometryContentsCommand::redo() {
  for (const Change& change : changes) give(change.geometry.get(), *change.after);
}

FXuint GeometryContentsCommand::size() const {
  FXuint bytes = sizeof(*this);
  // An estimate from the vertex array alone: 1000 vertices of three floats are 12000 bytes and
  // count as 48000.
  for (const Change& change : changes)
    if (change.after->getVertexArray()) bytes += 4 * change.after->getVertexArray()->getTotalDataSize();
  return bytes;
}
