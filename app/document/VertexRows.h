#ifndef VERTEXROWS_H
#define VERTEXROWS_H

#include <vector>

namespace osg {
class Array;
class Geometry;
}

/// One of the arrays a geometry holds a value per vertex in.
struct VertexArrayName {
  enum Kind { POSITIONS, NORMALS, COLORS, TEXTURE_COORDINATES };
  Kind         kind;
  unsigned int unit;   // TEXTURE_COORDINATES: the texture unit; else 0

  bool operator==(const VertexArrayName& other) const { return kind == other.kind && unit == other.unit; }
};

/// The geometry's array of that name, or NULL when it has none.
osg::Array* vertexArrayOf(osg::Geometry& geometry, const VertexArrayName& name);

/// A run of whole elements of one of a geometry's per-vertex arrays, kept
/// as the array holds them, byte for byte: writing them back gives the
/// array exactly what it had, whatever its type.
struct VertexRows {
  VertexArrayName            array;
  unsigned int               firstRow;   // index of the run's first element
  std::vector<unsigned char> bytes;      // the run's elements, in the array's own layout

  /// The rows count elements of the array from firstRow on, as it holds
  /// them now; the array must have them.
  static VertexRows of(const osg::Array& source, const VertexArrayName& array, unsigned int firstRow,
                       unsigned int count);

  /// How many elements of elementSize bytes the run holds.
  unsigned int count(unsigned int elementSize) const {
    return elementSize ? static_cast<unsigned int>(bytes.size() / elementSize) : 0;
  }

  /// Write the run into the array, which must have its elements.
  void writeInto(osg::Array& target) const;
};

#endif
