/*
 * Reads any component of a numeric array as a double by switching on the array's OpenGL data type.
 * Call holdsNumbers first: componentOf has no way to report a type it does not know.
 */
#include "ArrayComponents.h"

#include <cstdint>
#include <osg/Array>

namespace {

template <typename Number>
double read(const osg::Array& array, unsigned int index) {
  return static_cast<double>(static_cast<const Number*>(array.getDataPointer())[index]);
}

}

bool holdsNumbers(const osg::Array& array) {
  switch (array.getDataType()) {
    case GL_BYTE: case GL_UNSIGNED_BYTE: case GL_SHORT: case GL_UNSIGNED_SHORT: case GL_INT:
    case GL_UNSIGNED_INT: case GL_INT64_ARB: case GL_UNSIGNED_INT64_ARB: case GL_FLOAT: case GL_DOUBLE:
      return true;
  }
  return false;
}

// The index counts components, not elements: in an array of three-component vectors, the second
// component of element 2 is 2 * 3 + 1 = 7.
double componentOf(const osg::Array& array, unsigned int index) {
  switch (array.getDataType()) {
    case GL_BYTE: return read<std::int8_t>(array, index);
    case GL_UNSIGNED_BYTE: return read<std::uint8_t>(array, index);
    case GL_SHORT: return read<std::int16_t>(array, index);
    case GL_UNSIGNED_SHORT: return read<std::uint16_t>(array, index);
    case GL_INT: return read<std::int32_t>(array, index);
    case GL_UNSIGNED_INT: return read<std::uint32_t>(array, index);
    case GL_INT64_ARB: return read<std::int64_t>(array, index);
    case GL_UNSIGNED_INT64_ARB: return read<std::uint64_t>(array, index);
    case GL_FLOAT: return read<float>(array, index);
  }
  // GL_DOUBLE ends here, and so would a type that holdsNumbers refuses.
  return read<double>(array, index);
}
