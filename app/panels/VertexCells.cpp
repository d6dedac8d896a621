/*
 * Maps one flat range of table columns onto the separate arrays of a geometry. The constructor
 * picks the arrays that qualify and gives each a first column; shownAt later finds the array
 * behind a column, and the distance from that first column is the component. An edit goes through
 * readCell, rowsOf and storeCell, which change a copy of the rows and not the geometry.
 */
#include "panels/VertexCells.h"
#include "panels/ArrayComponents.h"
#include "document/NumberFormat.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <osg/Geometry>

namespace {

const int SHOWN_WHEN_EMPTY = 3;
const int WIDTH_SLOTS_PER_ARRAY = 4;

// Four is also the width of the title table and of a block of width slots, so a wider array would
// run past both.
bool holdsComponents(const osg::Array& array, unsigned int least) {
  const unsigned int components = array.getDataSize();
  return components >= least && components <= 4 && holdsNumbers(array);
}

bool holdsPositions(const osg::Array* positions) {
  return positions && holdsComponents(*positions, 2);
}

// A value for every vertex, in the order of the positions.
bool holdsValuePerVertex(const osg::Array* array, unsigned int vertices) {
  return array && array->getBinding() == osg::Array::BIND_PER_VERTEX && array->getNumElements() >= vertices &&
         holdsComponents(*array, 1);
}

// storeCell writes floats and bytes; another type admitted here would need its own branch there
// and its own check in readCell.
bool isEditableAttribute(const osg::Array& array, VertexArrayName::Kind kind) {
  return array.getDataType() == GL_FLOAT ||
         (kind == VertexArrayName::COLORS && array.getDataType() == GL_UNSIGNED_BYTE);
}

// Indexed by VertexArrayName::Kind and then by component, so the rows must keep the order of that
// enumeration.
const char* const COMPONENT_TITLES[][4] = {
    {"X", "Y", "Z", "W"}, {"nx", "ny", "nz", "nw"}, {"r", "g", "b", "a"}, {"s", "t", "r", "q"}};

}

VertexCells::VertexCells(osg::Geometry* geometry) : rows(0), columns(0) {
  osg::Array* positions = geometry ? geometry->getVertexArray() : NULL;
  if (!holdsPositions(positions)) {
    columns = SHOWN_WHEN_EMPTY;
    return;
  }
  // Set before the other arrays are tested, since each is measured against it.
  rows = static_cast<int>(positions->getNumElements());
  showArray(positions, VertexArrayName{VertexArrayName::POSITIONS, 0},
            dynamic_cast<osg::Vec3Array*>(positions) != NULL);
  VertexArrayName name{VertexArrayName::NORMALS, 0};
  // Ends with the kind at TEXTURE_COORDINATES and the unit still 0, which is where the next loop
  // starts.
  for (; name.kind != VertexArrayName::TEXTURE_COORDINATES; name.kind = VertexArrayName::Kind(name.kind + 1)) {
    osg::Array* array = vertexArrayOf(*geometry, name);
    if (holdsValuePerVertex(array, rows)) showArray(array, name, isEditableAttribute(*array, name.kind));
  }
  for (; name.unit < geometry->getNumTexCoordArrays(); ++name.unit) {
    osg::Array* array = vertexArrayOf(*geometry, name);
    if (holdsValuePerVertex(array, rows)) showArray(array, name, isEditableAttribute(*array, name.kind));
  }
}

void VertexCells::showArray(osg::Array* array, const VertexArrayName& name, bool editable) {
  arrays.push_back(Shown{array, name, columns, editable});
  columns += static_cast<int>(array->getDataSize());
}

// Finds the last array that starts at or before the column: with starts 0, 3 and 6, column 5
// belongs to the second. Needs at least one array, which columnTitle, widthSlot and isEditable
// test for first.
const VertexCells::Shown& VertexCells::shownAt(int column) const {
  size_t k = 0;
  while (k + 1 < arrays.size() && arrays[k + 1].firstColumn <= column) ++k;
  return arrays[k];
}

FX::FXString VertexCells::columnTitle(int column) const {
  if (arrays.empty()) return COMPONENT_TITLES[VertexArrayName::POSITIONS][column];
  const Shown& shown = shownAt(column);
  const char* component = COMPONENT_TITLES[shown.name.kind][column - shown.firstColumn];
  if (shown.name.kind != VertexArrayName::TEXTURE_COORDINATES) return component;
  return FX::FXStringFormat("u%u %s", shown.name.unit, component);
}

int VertexCells::widthSlot(int column) const {
  if (arrays.empty()) return column;
  const Shown& shown = shownAt(column);
  // Adding the unit gives each texture unit a block of its own after the other kinds: the t of
  // unit 1 gets slot (3 + 1) * 4 + 1 = 17.
  const int array = static_cast<int>(shown.name.kind) + static_cast<int>(shown.name.unit);
  return array * WIDTH_SLOTS_PER_ARRAY + column - shown.firstColumn;
}

FX::FXString VertexCells::rowTitle(int row) {
  return FX::FXStringVal(row + 1);
}

FX::FXString VertexCells::cellText(int row, int column) const {
  return formatNumber(cellValue(row, column));
}

double VertexCells::cellValue(int row, int column) const {
  const Shown& shown = shownAt(column);
  const unsigned int components = shown.array->getDataSize();
  // Components are numbered row after row: the second one of row 2 in a three-component array is 2
  // * 3 + 1 = 7.
  return componentOf(*shown.array, static_cast<unsigned int>(row) * components + (column - shown.firstColumn));
}

bool VertexCells::isEditable(int column) const {
  return !arrays.empty() && column >= 0 && column < columns && shownAt(column).editable;
}

bool VertexCells::isAnyEditable() const {
  for (const Shown& shown : arrays)
    if (shown.editable) return true;
  return false;
}

// Colours of bytes hold whole numbers from 0 to 255, as they are shown.
bool VertexCells::readCell(int column, const char* text, double& value, FX::FXString& refusal) const {
  float number = 0;
  if (!readNumber(text, number)) {
    refusal = FX::FXString("Not a number: ") + text;
    return false;
  }
  // Keeps the cast to a byte in storeCell exact: 12.5 and 256 are refused here instead of being
  // cut down there.
  if (shownAt(column).array->getDataType() == GL_UNSIGNED_BYTE &&
      (number < 0 || number > 255 || number != std::floor(number))) {
    refusal = FX::FXString("Not a whole number from 0 to 255: ") + text;
    return false;
  }
  value = number;
  return true;
}

VertexRows VertexCells::rowsOf(int column, int firstRow, int count) const {
  const Shown& shown = shownAt(column);
  return VertexRows::of(*shown.array, shown.name, static_cast<unsigned int>(firstRow),
                        static_cast<unsigned int>(count));
}

void VertexCells::storeCell(VertexRows& rows, int row, int column, double value) const {
  const Shown& shown = shownAt(column);
  // Counted from the run's first row, not the array's: row 12 in a run from row 10, at 12 bytes a
  // vertex, begins at byte 24.
  const size_t element = static_cast<size_t>(row - static_cast<int>(rows.firstRow)) * shown.array->getElementSize();
  const int component = column - shown.firstColumn;
  unsigned char* at = &rows.bytes[element];
  if (shown.array->getDataType() == GL_UNSIGNED_BYTE) {
    at[component] = static_cast<std::uint8_t>(value);
    return;
  }
  const float single = static_cast<float>(value);
  // Copied as bytes because the buffer holds unsigned chars and promises no float alignment.
  std::memcpy(at + component * sizeof(float), &single, sizeof(float));
}
