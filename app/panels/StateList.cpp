#include "panels/StateList.h"
#include "panels/StateColumns.h"
#include "tree/ColumnTexts.h"

#include <vector>

using namespace FX;

FXIMPLEMENT(StateList, FXFoldingList, NULL, 0)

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
