#include "panels/VertexCells.h"
#include "panels/ArrayComponents.h"
#include "document/NumberFormat.h"

namespace {

const int SHOWN_WHEN_EMPTY = 3;

bool isShown(const osg::Array* vertices) {
  if (!vertices) return false;
  const int components = vertices->getDataSize();
  return components >= 2 && components <= 4 && holdsNumbers(*vertices);
}

}

VertexCells::VertexCells(osg::Array* array)
    : vertices(isShown(array) ? array : NULL), columns(vertices.valid() ? array->getDataSize() : SHOWN_WHEN_EMPTY) {}

int VertexCells::getNumRows() const {
  return vertices.valid() ? static_cast<int>(vertices->getNumElements()) : 0;
}

const char* VertexCells::columnTitle(int column) {
  static const char* const titles[] = {"X", "Y", "Z", "W"};
  return titles[column];
}

FX::FXString VertexCells::rowTitle(int row) {
  return FX::FXStringVal(row + 1);
}

FX::FXString VertexCells::cellText(int row, int column) const {
  return formatNumber(cellValue(row, column));
}

double VertexCells::cellValue(int row, int column) const {
  return componentOf(*vertices, static_cast<unsigned int>(row * columns + column));
}

bool VertexCells::isEditable() const {
  return dynamic_cast<const osg::Vec3Array*>(vertices.get()) != NULL;
}

bool VertexCells::writeCell(int row, int column, double value) {
  if (!isEditable() || row < 0 || row >= getNumRows() || column < 0 || column >= columns) return false;
  (*static_cast<osg::Vec3Array*>(vertices.get()))[row][column] = static_cast<float>(value);
  vertices->dirty();
  return true;
}
