/*
 * Computes smooth normals for a group of geometries up front and then exchanges them with the old
 * ones as a single step. Both sets of arrays stay referenced by the command, so undo and redo only
 * hand over pointers and calculate nothing again.
 */
#include "editing/NormalsCommand.h"
#include "document/SceneWriter.h"
#include "editing/SmoothNormals.h"

using namespace FX;

FXIMPLEMENT(NormalsCommand, EditCommand, NULL, 0)

NormalsCommand::NormalsCommand() : writer(NULL) {}

// Swapping takes the list over without copying it and leaves the caller's vector empty.
NormalsCommand::NormalsCommand(SceneWriter* writer, std::vector<Change>& changes)
    : EditCommand("Generate Normals"), writer(writer) {
  this->changes.swap(changes);
}

NormalsCommand* NormalsCommand::generate(SceneWriter* writer, const std::vector<osg::Geometry*>& geometries) {
  std::vector<Change> changes;
  for (osg::Geometry* geometry : geometries) {
    osg::ref_ptr<osg::Array> normals = smoothNormalsOf(*geometry);
    // The old array is fetched after smoothNormalsOf has run, so that function must leave the
    // geometry's own normals in place.
    if (normals.valid()) changes.push_back(Change{geometry, geometry->getNormalArray(), normals});
  }
  if (changes.empty()) return NULL;
  return new NormalsCommand(writer, changes);
}

void NormalsCommand::undo() {
  std::vector<std::pair<osg::Geometry*, osg::Array*>> normals;
  // A NULL before is passed on as it is, for a geometry that had no normals.
  for (const Change& change : changes) normals.push_back(std::make_pair(change.geometry.get(), change.before.get()));
  writer->writeNormals(normals);
}

void NormalsCommand::redo() {
  std::vector<std::pair<osg::Geometry*, osg::Array*>> normals;
  for (const Change& change : changes) normals.push_back(std::make_pair(change.geometry.get(), change.after.get()));
  writer->writeNormals(normals);
}

FXuint NormalsCommand::size() const {
  FXuint bytes = sizeof(*this);
  // After can be dereferenced unchecked because generate admits only valid arrays.
  for (const Change& change : changes) bytes += sizeof(change) + change.after->getTotalDataSize();
  return bytes;
}
