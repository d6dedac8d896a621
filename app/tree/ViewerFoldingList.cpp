#include "tree/ViewerFoldingList.h"
#include "tree/ColumnTexts.h"
#include "tree/TreeColumns.h"

using namespace FX;

FXDEFMAP(ViewerFoldingList) ViewerFoldingListMap[] = {
  FXMAPFUNC(SEL_LEFTBUTTONPRESS, 0, ViewerFoldingList::onLeftBtnPress),
  FXMAPFUNC(SEL_MIDDLEBUTTONPRESS, 0, ViewerFoldingList::onMiddleBtnPress),
  FXMAPFUNC(SEL_LEFTBUTTONRELEASE, 0, ViewerFoldingList::onLeftBtnRelease),
  FXMAPFUNC(SEL_MIDDLEBUTTONRELEASE, 0, ViewerFoldingList::onMiddleBtnRelease),
  FXMAPFUNC(SEL_MOTION, 0, ViewerFoldingList::onMotion),
  FXMAPFUNC(SEL_BEGINDRAG, 0, ViewerFoldingList::onBeginDrag),
  FXMAPFUNC(SEL_ENDDRAG, 0, ViewerFoldingList::onEndDrag),
  FXMAPFUNC(SEL_DRAGGED, 0, ViewerFoldingList::onDragged),
  FXMAPFUNC(SEL_DND_MOTION, 0, ViewerFoldingList::onDNDMotion),
  FXMAPFUNC(SEL_DND_DROP, 0, ViewerFoldingList::onDNDDrop),
  FXMAPFUNC(SEL_DND_REQUEST, 0, ViewerFoldingList::onDNDRequest),
  FXMAPFUNC(SEL_CHANGED, FXFoldingList::ID_HEADER_CHANGE, ViewerFoldingList::onHeaderDragged),
};

FXIMPLEMENT(ViewerFoldingList, FXFoldingList, ViewerFoldingListMap, ARRAYNUMBER(ViewerFoldingListMap))

FXDragType ViewerFoldingList::itemDragType = 0;

ViewerFoldingList::ViewerFoldingList() : dragState(0) {}

ViewerFoldingList::ViewerFoldingList(FXComposite* p, FXObject* tgt, FXSelector sel, FXuint opts, FXint x, FXint y,
                                     FXint w, FXint h)
    : FXFoldingList(p, tgt, sel, opts, x, y, w, h), dragState(0) {}

void ViewerFoldingList::create() {
  FXFoldingList::create();
  if (itemDragType == 0) itemDragType = getApp()->registerDragType("VIEWERFOLDINGITEM");
  dropEnable();
}

// The columns follow the texts and the visible width; setting them changes
// the content, which lays the list out once more and then finds them right.
void ViewerFoldingList::layout() {
  FXFoldingList::layout();
  fitColumns();
}

// A Type column the user sized leaves the Name column the rest; a Name
// column the user sized leaves the Type column its fit, or the rest.
void ViewerFoldingList::fitColumns() {
  if (getNumHeaders() != 2) return;
  const std::vector<int> widest = ColumnTexts::widest(*this);
  const int typeWidth = dragged.widthOr(1, FXMAX(widest[1], ColumnTexts::headerWidth(*this, 1)));
  const TreeColumns fitted = TreeColumns::share(getViewportWidth(), widest[0], typeWidth);
  const int name = dragged.widthOr(0, fitted.name);
  const int type = dragged.given(0) && !dragged.given(1) ? FXMAX(typeWidth, getViewportWidth() - name) : typeWidth;
  if (getHeaderSize(0) != name) setHeaderSize(0, name);
  if (getHeaderSize(1) != type) setHeaderSize(1, type);
}

// The header tells of every move of a divider the user drags; the list
// never hears of the widths it sets itself.
long ViewerFoldingList::onHeaderDragged(FXObject* sender, FXSelector sel, void* ptr) {
  const FXint column = static_cast<FXint>(reinterpret_cast<FXival>(ptr));
  if (column >= 0 && column < getNumHeaders()) dragged.note(column, getHeaderSize(column));
  return FXFoldingList::onHeaderChanged(sender, sel, ptr);
}

// The press selects as usual; the drag itself waits for the threshold.
long ViewerFoldingList::onLeftBtnPress(FXObject* sender, FXSelector sel, void* ptr) {
  FXFoldingList::onLeftBtnPress(sender, sel, ptr);
  dragState = 1;
  grab();
  return 1;
}

// The middle button leaves the selection alone, so it drags the current one.
long ViewerFoldingList::onMiddleBtnPress(FXObject* sender, FXSelector sel, void* ptr) {
  FXWindow::onMiddleBtnPress(sender, sel, ptr);
  dragState = 1;
  grab();
  return 1;
}

long ViewerFoldingList::onLeftBtnRelease(FXObject* sender, FXSelector sel, void* ptr) {
  FXFoldingList::onLeftBtnRelease(sender, sel, ptr);
  return finishDrag(ptr);
}

long ViewerFoldingList::onMiddleBtnRelease(FXObject* sender, FXSelector sel, void* ptr) {
  FXWindow::onMiddleBtnRelease(sender, sel, ptr);
  return finishDrag(ptr);
}

long ViewerFoldingList::finishDrag(void* ptr) {
  if (dragState == 2) handle(this, FXSEL(SEL_ENDDRAG, 0), ptr);
  dragState = 0;
  ungrab();
  return 1;
}

long ViewerFoldingList::onMotion(FXObject* sender, FXSelector sel, void* ptr) {
  const FXEvent* event = static_cast<const FXEvent*>(ptr);
  if (dragState == 1) {
    if (event->moved) {
      dragState = 0;
      if (handle(this, FXSEL(SEL_BEGINDRAG, 0), ptr)) dragState = 2;
    }
  } else if (dragState == 2) {
    handle(this, FXSEL(SEL_DRAGGED, 0), ptr);
  }
  if (dragState == 0) FXFoldingList::onMotion(sender, sel, ptr);
  return 1;
}

long ViewerFoldingList::onBeginDrag(FXObject*, FXSelector, void*) {
  beginDrag(&itemDragType, 1);
  setDragCursor(getApp()->getDefaultCursor(DEF_DNDMOVE_CURSOR));
  return 1;
}

long ViewerFoldingList::onDragged(FXObject*, FXSelector, void* ptr) {
  const FXEvent* event = static_cast<const FXEvent*>(ptr);
  handleDrag(event->root_x, event->root_y, DRAG_MOVE);
  const FXDefaultCursor cursor = didAccept() != DRAG_REJECT ? DEF_DNDMOVE_CURSOR : DEF_DNDSTOP_CURSOR;
  setDragCursor(getApp()->getDefaultCursor(cursor));
  return 1;
}

// The drop reaches only a target that accepted it.
long ViewerFoldingList::onEndDrag(FXObject*, FXSelector, void*) {
  endDrag(didAccept() != DRAG_REJECT);
  setDragCursor(getApp()->getDefaultCursor(DEF_ARROW_CURSOR));
  return 1;
}

// The whole list accepts a move of its own item type; the item under the
// pointer is looked at only when the drop arrives. What other programs
// drag is for the target to answer.
long ViewerFoldingList::onDNDMotion(FXObject* sender, FXSelector sel, void* ptr) {
  if (!offeredDNDType(FROM_DRAGNDROP, itemDragType)) return FXFoldingList::onDNDMotion(sender, sel, ptr);
  if (inquireDNDAction() == DRAG_MOVE) acceptDrop(DRAG_ACCEPT);
  return 1;
}

long ViewerFoldingList::onDNDDrop(FXObject*, FXSelector, void* ptr) {
  return target && target->tryHandle(this, FXSEL(SEL_DND_DROP, message), ptr) ? 1 : 0;
}

long ViewerFoldingList::onDNDRequest(FXObject*, FXSelector, void* ptr) {
  return target && target->tryHandle(this, FXSEL(SEL_DND_REQUEST, message), ptr) ? 1 : 0;
}

ViewerFoldingList::~ViewerFoldingList() {}
