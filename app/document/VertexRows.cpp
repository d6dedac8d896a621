/*
 * Finds a geometry's per-vertex array by name and copies runs of its elements out and back as raw
 * bytes. A run does not record its element type, so it must go back into an array of the same type
 * that still has those rows.
 */
#include "document/VertexRows.h"

#include <cstring>
#include <osg/Geometry>

osg::Array* vertexArrayOf(osg::Geometry& geometry, const VertexArrayName& name) {
  switch (name.kind) {
    case VertexArrayName::POSITIONS: return geometry.getVertexArray();
    case VertexArrayName::NORMALS: return geometry.getNormalArray();
    case VertexArrayName::COLORS: return geometry.getColorArray();
    case VertexArrayName::TEXTURE_COORDINATES: return geometry.getTexCoordArray(name.unit);
  }
  return NULL;
}

VertexRows VertexRows::of(const osg::Array& source, const VertexArrayName& array, unsigned int firstRow,
                          unsigned int count) {
  VertexRows rows;
  rows.array = array;
  rows.firstRow = firstRow;
  const unsigned char* first = static_cast<const unsigned char*>(source.getDataPointer(firstRow));
  // Three rows of a Vec3Array, 12 bytes each, give 36 bytes. The count is widened first so that
  // the product cannot wrap at 32 bits.
  rows.bytes.assign(first, first + static_cast<size_t>(count) * source.getElementSize());
  return rows;
}

// The library hands out only a read-only pointer to an array's elements;
// the array's own storage is writable all the same.
void VertexRows::writeInto(osg::Array& target) const {
  // An empty run may name a row the array does not have, so no address is asked for.
  if (bytes.empty()) return;
  unsigned char* first = static_cast<unsigned char*>(const_cast<GLvoid*>(target.getDataPointer(firstRow)));
  std::memcpy(first, bytes.data(), bytes.size());
}
