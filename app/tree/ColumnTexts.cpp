/*
 * Measures column widths with the list's own font: one walk over the rows, those under closed ones
 * included, keeps each column's maximum, while header texts are measured apart.
 */
#include "tree/ColumnTexts.h"

using namespace FX;

namespace {

FXint depthOf(const FXFoldingItem* item) {
  FXint depth = 0;
  for (const FXFoldingItem* parent = item->getParent(); parent; parent = parent->getParent()) ++depth;
  return depth;
}

}

// Boxes in front of the top items take one indent more.
std::vector<int> ColumnTexts::widest(const FXFoldingList& list) {
  const FXint count = list.getNumHeaders();
  const FXFont* font = list.getFont();
  const FXint rootIndent = (list.getListStyle() & FOLDINGLIST_ROOT_BOXES) ? list.getIndent() : 0;
  std::vector<int> widths(count, 0);
  for (FXFoldingItem* item = list.getFirstItem(); item; item = item->getBelow()) {
    const FXString& text = item->getText();
    const FXint icon = item->getClosedIcon() ? item->getClosedIcon()->getWidth() : 0;
    for (FXint k = 0; k < count; ++k) {
      // A text with fewer tabs yields an empty section, so with one row or more a column gets at
      // least PADDING.
      FXint width = font->getTextWidth(text.section('\t', k)) + PADDING;
      // At depth 2 with indent 8, root boxes and a 16 pixel icon add 8 + 16 + 16 = 40.
      if (k == 0) width += rootIndent + depthOf(item) * list.getIndent() + icon;
      widths[k] = FXMAX(widths[k], width);
    }
  }
  return widths;
}

int ColumnTexts::headerWidth(const FXFoldingList& list, int column) {
  return list.getFont()->getTextWidth(list.getHeaderText(column)) + PADDING;
}
