#include "panels/StateList.h"
#include "panels/StateColumns.h"
#include "tree/ColumnTexts.h"

#include <vector>

using namespace FX;

FXDEFMAP(StateList) StateListMap[] = {
  FXMAPFUNC(SEL_CHANGED, FXFoldingList::ID_HEADER_CHANGE, StateList::onHeaderDragged),
};

FXIMPLEMENT(StateList, FXFoldingList, StateListMap, ARRAYNUMBER(StateListMap))

StateList::StateList(FXComposite* p, FXObject* tgt, FXSelector sel, FXuint opts) : FXFoldingList(p, tgt, sel, opts) {}

// Setting the columns changes the content, which lays the list out once
// more and then finds them right.
void StateList::layout() {
  FXFoldingList::layout();
  fitColumns();
}

void StateList::fitColumns() {
  const FXint count = getNumHeaders();
  if (count <= VALUE_COLUMN) return;
  std::vector<int> widest = ColumnTexts::widest(*this);
  for (FXint k = 0; k < count; ++k) widest[k] = FXMAX(widest[k], ColumnTexts::headerWidth(*this, k));
  const FXint least = ColumnTexts::headerWidth(*this, VALUE_COLUMN);
  std::vector<int> widths = StateColumns::share(getViewportWidth(), widest, VALUE_COLUMN, least);
  for (FXint k = 0; k < count; ++k) widths[k] = dragged.widthOr(k, widths[k]);
  bool changed = false;
  for (FXint k = 0; k < count; ++k) {
    if (getHeaderSize(k) == widths[k]) continue;
    setHeaderSize(k, widths[k]);
    changed = true;
  }
  // The header paints its new sizes only when told.
  if (changed) getHeader()->update();
}

// The header tells of every move of a divider the user drags; the list
// never hears of the widths it sets itself.
long StateList::onHeaderDragged(FXObject* sender, FXSelector sel, void* ptr) {
  const FXint column = static_cast<FXint>(reinterpret_cast<FXival>(ptr));
  if (column >= 0 && column < getNumHeaders()) dragged.note(column, getHeaderSize(column));
  return FXFoldingList::onHeaderChanged(sender, sel, ptr);
}
