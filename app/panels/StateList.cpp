#include "panels/StateList.h"
#include "panels/StateColumns.h"

#include <vector>

using namespace FX;

FXIMPLEMENT(StateList, FXFoldingList, NULL, 0)

namespace {

// Room around a column's text: the item's spacing on both sides.
const FXint COLUMN_PADDING = 12;

FXint depthOf(const FXFoldingItem* item) {
  FXint depth = 0;
  for (const FXFoldingItem* parent = item->getParent(); parent; parent = parent->getParent()) ++depth;
  return depth;
}

}

StateList::StateList(FXComposite* p, FXObject* tgt, FXSelector sel, FXuint opts) : FXFoldingList(p, tgt, sel, opts) {}

// Setting the columns changes the content, which lays the list out once
// more and then finds them right.
void StateList::layout() {
  FXFoldingList::layout();
  fitColumns();
}

// The first column holds the indent, the boxes and the picture in front
// of the text.
void StateList::fitColumns() {
  const FXint count = getNumHeaders();
  if (count <= VALUE_COLUMN) return;
  const FXint rootIndent = (getListStyle() & FOLDINGLIST_ROOT_BOXES) ? getIndent() : 0;
  std::vector<int> widest(count);
  for (FXint k = 0; k < count; ++k) widest[k] = font->getTextWidth(getHeaderText(k)) + COLUMN_PADDING;
  for (FXFoldingItem* item = getFirstItem(); item; item = item->getBelow()) {
    const FXString& text = item->getText();
    const FXint icon = item->getClosedIcon() ? item->getClosedIcon()->getWidth() : 0;
    for (FXint k = 0; k < count; ++k) {
      FXint width = font->getTextWidth(text.section('\t', k)) + COLUMN_PADDING;
      if (k == 0) width += rootIndent + depthOf(item) * getIndent() + icon;
      widest[k] = FXMAX(widest[k], width);
    }
  }
  const FXint least = font->getTextWidth(getHeaderText(VALUE_COLUMN)) + COLUMN_PADDING;
  const std::vector<int> widths = StateColumns::share(getViewportWidth(), widest, VALUE_COLUMN, least);
  bool changed = false;
  for (FXint k = 0; k < count; ++k) {
    if (getHeaderSize(k) == widths[k]) continue;
    setHeaderSize(k, widths[k]);
    changed = true;
  }
  // The header paints its new sizes only when told.
  if (changed) getHeader()->update();
}
