/*
 * Keeps the widths in a vector that grows on demand, so a column past its end and one holding 0
 * both fall back to the fitted width.
 */
#include "tree/DraggedColumns.h"

#include <sstream>

using namespace FX;

void DraggedColumns::note(int column, int width) {
  if (column < 0 || width <= 0) return;
  if (static_cast<size_t>(column) >= widths.size()) widths.resize(column + 1, 0);
  widths[column] = width;
}

int DraggedColumns::widthOr(int column, int fitted) const {
  if (column < 0 || static_cast<size_t>(column) >= widths.size() || widths[column] <= 0) return fitted;
  return widths[column];
}

FXString DraggedColumns::text() const {
  std::ostringstream out;
  for (size_t k = 0; k < widths.size(); ++k) out << (k ? " " : "") << widths[k];
  return out.str().c_str();
}

void DraggedColumns::setText(const FXString& text) {
  std::istringstream in(text.text());
  std::vector<int> read;
  int width = 0;
  while (in >> width) read.push_back(width > 0 ? width : 0);
  // Reading must have stopped at the end of the text: "120 x" stops at the x and loses the 120
  // too.
  widths = in.eof() ? read : std::vector<int>();
}
