#include "tree/SceneRow.h"
#include "tree/SceneTree.h"

using namespace FX;

FXIMPLEMENT(SceneRow, FXFoldingItem, NULL, 0)

// The toolkit draws a disabled row greyed: the row is drawn as one, and is
// enabled again before anything can look at it.
void SceneRow::draw(const FXFoldingList* list, FXDC& dc, FXint x, FXint y, FXint w, FXint h) const {
  const SceneTree* tree = dynamic_cast<const SceneTree*>(list);
  if (!isEnabled() || !tree || !tree->showsGreyed(this)) {
    FXFoldingItem::draw(list, dc, x, y, w, h);
    return;
  }
  SceneRow* drawn = const_cast<SceneRow*>(this);
  drawn->state |= DISABLED;
  FXFoldingItem::draw(list, dc, x, y, w, h);
  drawn->state &= ~DISABLED;
}
