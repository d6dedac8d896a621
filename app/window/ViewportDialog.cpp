/*
 * Edits a working copy of the canvas's views and writes it back on request. create() fills the
 * entries from the views; each list item carries its entry as item data, and selecting an item
 * sends a message that copies the entry into the fields. The handlers for the fields, Add and
 * Remove leave the canvas alone; only onCmdApply and its helpers change it. Their walk relies on
 * entries of existing views standing first, in view order, with added ones behind. Afterwards the
 * list is filled again, or unfinished entries are kept.
 */
#include "window/ViewportDialog.h"
#include "document/SceneDocument.h"
#include "editing/SceneEdits.h"
#include "tarnix/FXOSGCompositeViewer.h"
#include "tarnix/RatioViewport.h"
#include "document/ViewLayout.h"
#include "views/ViewportFieldEdit.h"
#include "views/ViewportNames.h"
#include "window/ViewMaker.h"

#include <osgViewer/View>

using namespace FX;

// The four geometry fields share one handler through an id range, so ID_VIEWPORT_X to
// ID_VIEWPORT_HEIGHT must stay consecutive in the enum, with no other id between them.
FXDEFMAP(ViewportDialog) ViewportDialogMap[] = {
  FXMAPFUNC(SEL_SELECTED, ViewportDialog::ID_VIEWPORT_LIST, ViewportDialog::onSelectViewport),
  FXMAPFUNC(SEL_COMMAND, ViewportDialog::ID_ADD_VIEWPORT, ViewportDialog::onCmdAddViewport),
  FXMAPFUNC(SEL_COMMAND, ViewportDialog::ID_REMOVE_VIEWPORT, ViewportDialog::onCmdRemoveViewport),
  FXMAPFUNC(SEL_UPDATE, ViewportDialog::ID_REMOVE_VIEWPORT, ViewportDialog::onUpdRemoveViewport),
  FXMAPFUNC(SEL_COMMAND, ViewportDialog::ID_VIEWPORT_NAME, ViewportDialog::onCmdViewportName),
  FXMAPFUNCS(SEL_COMMAND, ViewportDialog::ID_VIEWPORT_X, ViewportDialog::ID_VIEWPORT_HEIGHT,
             ViewportDialog::onCmdViewportGeometry),
  FXMAPFUNC(SEL_COMMAND, ViewportDialog::ID_APPLY_AND_CLOSE, ViewportDialog::onCmdApplyAndClose),
  FXMAPFUNC(SEL_COMMAND, ViewportDialog::ID_APPLY, ViewportDialog::onCmdApply),
  FXMAPFUNC(SEL_UPDATE, ViewportDialog::ID_APPLY, ViewportDialog::onUpdApply),
};

FXIMPLEMENT(ViewportDialog, FXDialogBox, ViewportDialogMap, ARRAYNUMBER(ViewportDialogMap))

namespace {
const FXuint BUTTON_OPTIONS = FRAME_SUNKEN | FRAME_THICK;
const FXuint ATTRIBUTE_LABEL_OPTIONS = LAYOUT_CENTER_Y;
// LAYOUT_FILL_COLUMN matters inside the matrix: a column stretches when all its children ask for
// it, so the field columns grow with the dialog and the label columns keep their natural width.
const FXuint ATTRIBUTE_FIELD_OPTIONS = FRAME_SUNKEN | FRAME_THICK | LAYOUT_FILL_X | LAYOUT_CENTER_Y | LAYOUT_FILL_COLUMN;
// Digits shown in the fields only; the entries keep the full doubles, and Apply reads those. A
// field left alone therefore loses nothing to rounding.
const FXint FIELD_PRECISION = 6;
// Position and size of an added view, in canvas pixels like every rectangle in the entries.
const double ADDED_VIEW_OFFSET = 10.0;
const double ADDED_VIEW_SIZE = 100.0;
}

// FXIMPLEMENT needs a constructor without arguments to make objects by class; no widgets are built
// here.
ViewportDialog::ViewportDialog()
    : changed(false), selectedIndex(0), document(NULL), viewMaker(NULL), canvas(NULL), viewportList(NULL), nameField(NULL),
      xField(NULL), yField(NULL), widthField(NULL), heightField(NULL), messageLabel(NULL) {}

// Builds the widgets only; the list stays empty until create(). The parent windows own the
// widgets, so none is deleted by this class.
ViewportDialog::ViewportDialog(FXWindow* owner, SceneDocument* document, tarnix::FXOSGCompositeViewer* canvas,
                               const ViewMaker* viewMaker)
    : FXDialogBox(owner, "Viewport Manager", DECOR_TITLE | DECOR_BORDER | DECOR_CLOSE | DECOR_RESIZE, 0, 0, 400, 300,
                  0, 0, 0, 0, 4, 4),
      changed(false), selectedIndex(0), document(document), viewMaker(viewMaker), canvas(canvas) {
  FXVerticalFrame* frame = new FXVerticalFrame(this, LAYOUT_FILL_X | LAYOUT_FILL_Y, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4);
  FXSplitter* splitter = new FXSplitter(frame, LAYOUT_FILL_X | LAYOUT_FILL_Y);
  // The splitter lays its panes out in creation order: the list on the left, the attributes on the
  // right.
  buildListPane(splitter);
  buildAttributesPane(splitter);
  messageLabel = new FXLabel(frame, FXString::null, NULL, LAYOUT_FILL_X | JUSTIFY_LEFT, 0, 0, 0, 0, 2, 2, 2, 2);
  new FXHorizontalSeparator(frame, SEPARATOR_GROOVE | LAYOUT_FILL_X, 0, 0, 0, 0, 1, 1, 0, 0);
  buildButtonRow(frame);
}

void ViewportDialog::buildListPane(FXComposite* splitter) {
  FXVerticalFrame* pane = new FXVerticalFrame(splitter, LAYOUT_FILL_X | LAYOUT_FILL_Y, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4);
  FXVerticalFrame* listFrame = new FXVerticalFrame(pane, FRAME_SUNKEN | FRAME_THICK | LAYOUT_FILL_X | LAYOUT_FILL_Y,
                                                   0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  new FXLabel(listFrame, "Viewports", NULL, FRAME_RAISED | FRAME_THICK | LAYOUT_FILL_X, 0, 0, 0, 0, 2, 2, 2, 2);
  // Browse selection keeps one item selected, which the handlers count on when they look up the
  // entry at selectedIndex.
  viewportList = new FXList(listFrame, this, ID_VIEWPORT_LIST, LIST_BROWSESELECT | LAYOUT_FILL_X | LAYOUT_FILL_Y);
  FXHorizontalFrame* buttons = new FXHorizontalFrame(pane, PACK_UNIFORM_WIDTH | LAYOUT_FILL_X, 0, 0, 0, 0,
                                                     4, 4, 4, 4, 4, 4);
  new FXButton(buttons, "Add", NULL, this, ID_ADD_VIEWPORT, BUTTON_OPTIONS | LAYOUT_FILL_X, 0, 0, 0, 0, 8, 8, 2, 2);
  new FXButton(buttons, "Remove", NULL, this, ID_REMOVE_VIEWPORT, BUTTON_OPTIONS | LAYOUT_FILL_X, 0, 0, 0, 0,
               8, 8, 2, 2);
}

void ViewportDialog::buildAttributesPane(FXComposite* splitter) {
  FXVerticalFrame* pane = new FXVerticalFrame(splitter, LAYOUT_FILL_X | LAYOUT_FILL_Y, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4);
  FXGroupBox* group = new FXGroupBox(pane, "Viewport Attributes", FRAME_GROOVE | LAYOUT_FILL_X | LAYOUT_FILL_Y,
                                     0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  FXHorizontalFrame* nameRow = new FXHorizontalFrame(group, LAYOUT_FILL_X, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4);
  nameField = buildAttribute(nameRow, "Name:", ID_VIEWPORT_NAME);
  // With four columns the children fill row by row: label and field of X, then of Y, and below
  // them Width and Height.
  FXMatrix* geometry = new FXMatrix(group, 4, MATRIX_BY_COLUMNS | LAYOUT_FILL_X | LAYOUT_FILL_Y, 0, 0, 0, 0,
                                    4, 4, 4, 4, 4, 4);
  xField = buildAttribute(geometry, "X:", ID_VIEWPORT_X);
  yField = buildAttribute(geometry, "Y:", ID_VIEWPORT_Y);
  widthField = buildAttribute(geometry, "Width:", ID_VIEWPORT_WIDTH);
  heightField = buildAttribute(geometry, "Height:", ID_VIEWPORT_HEIGHT);
}

FXTextField* ViewportDialog::buildAttribute(FXComposite* parent, const FXString& label, FXSelector id) {
  new FXLabel(parent, label, NULL, ATTRIBUTE_LABEL_OPTIONS, 0, 0, 0, 0, 2, 2, 2, 2);
  // The field sends its command on Enter and also when it loses the focus after a change, as
  // TEXTFIELD_ENTER_ONLY is not set.
  return new FXTextField(parent, 0, this, id, ATTRIBUTE_FIELD_OPTIONS, 0, 0, 0, 0, 2, 2, 2, 2);
}

// Right-aligned children are placed from the right edge in creation order,
// so the row reads Accept, Cancel, Apply with Apply at the right edge.
void ViewportDialog::buildButtonRow(FXComposite* frame) {
  FXHorizontalFrame* row = new FXHorizontalFrame(frame, PACK_UNIFORM_WIDTH | LAYOUT_FILL_X, 0, 0, 0, 0,
                                                 4, 4, 4, 4, 4, 4);
  new FXButton(row, "Apply", NULL, this, ID_APPLY, BUTTON_OPTIONS | LAYOUT_RIGHT, 0, 0, 0, 0, 8, 8, 2, 2);
  // Goes to the base class, which closes the dialog. Pending edits live in the entries alone, so
  // the canvas needs no restoring.
  new FXButton(row, "Cancel", NULL, this, FXDialogBox::ID_CANCEL, BUTTON_OPTIONS | LAYOUT_RIGHT, 0, 0, 0, 0,
               8, 8, 2, 2);
  new FXButton(row, "Accept", NULL, this, ID_APPLY_AND_CLOSE, BUTTON_OPTIONS | LAYOUT_RIGHT, 0, 0, 0, 0,
               8, 8, 2, 2);
}

// Each call reads the views anew and drops edits still pending in the entries.
void ViewportDialog::create() {
  FXDialogBox::create();
  fillList();
}

// The list items hold these same pointers, so a caller that goes on using the list has to clear it
// before any item is looked up.
void ViewportDialog::deleteEntries() {
  for (ViewportEntry* entry : entries) delete entry;
  entries.clear();
}

// Every view gets an entry in view order, under the name it is listed by.
void ViewportDialog::fillList() {
  deleteEntries();
  viewportList->clearItems();
  std::vector<std::string> viewNames;
  // Gathered first because the listed names are worked out from all the view names together.
  for (unsigned int i = 0; i < canvas->getNumViews(); ++i) viewNames.push_back(canvas->getView(i)->getName());
  const std::vector<FXString> listedNames = listedViewNames(viewNames);
  for (unsigned int i = 0; i < listedNames.size(); ++i) {
    // One index serves both the name and the view, so the names must come back in view order.
    ViewportEntry* entry = entryOfView(i);
    entry->name = listedNames[i];
    entries.push_back(entry);
    viewportList->appendItem(entry->name, NULL, entry);
  }
  // The list may have become shorter since the last fill: with index 3 remembered and 3 items now,
  // the last item, 2, is shown.
  if (selectedIndex >= viewportList->getNumItems()) selectedIndex = viewportList->getNumItems() - 1;
  showItem(selectedIndex);
}

// A new entry with the view's rectangle in pixels of the canvas as it is now.
ViewportEntry* ViewportDialog::entryOfView(unsigned int index) const {
  // The caller takes ownership; fillList puts the entry into entries, which deleteEntries frees.
  ViewportEntry* entry = new ViewportEntry();
  entry->viewIndex = static_cast<FXint>(index);
  entry->removed = false;
  const osg::Viewport* viewport = canvas->getView(index)->getCamera()->getViewport();
  const tarnix::RatioViewport* ratio = dynamic_cast<const tarnix::RatioViewport*>(viewport);
  // A view without any viewport also counts as absolute, since the cast of a null pointer gives
  // null; its rectangle is then all zeros.
  entry->absolute = ratio == NULL;
  if (ratio) {
    const double canvasWidth = canvas->getWidth();
    const double canvasHeight = canvas->getHeight();
    // On a canvas 800 pixels wide, an xRatio of 0.25 and a widthRatio of 0.5 give x 200 and width
    // 400.
    entry->x = canvasWidth * ratio->xRatio;
    entry->y = canvasHeight * ratio->yRatio;
    entry->width = canvasWidth * ratio->widthRatio;
    entry->height = canvasHeight * ratio->heightRatio;
  } else {
    entry->x = viewport ? viewport->x() : 0.0;
    entry->y = viewport ? viewport->y() : 0.0;
    entry->width = viewport ? viewport->width() : 0.0;
    entry->height = viewport ? viewport->height() : 0.0;
  }
  return entry;
}

// A browse-select list selects an item of its own accord when it gets its
// first item or loses its current one; clearing that first makes sure the
// selection is announced and the fields follow it.
void ViewportDialog::showItem(FXint index) {
  viewportList->killSelection();
  // TRUE makes the list send SEL_SELECTED, and so onSelectViewport fills the fields and sets
  // selectedIndex.
  viewportList->selectItem(index, TRUE);
  viewportList->setCurrentItem(index);
}

// Takes a list position, which is not an index into entries: a removed entry stays there but has
// no item. With entries A, B, C and B removed, position 1 is C.
ViewportEntry* ViewportDialog::entryOfItem(FXint index) const {
  return static_cast<ViewportEntry*>(viewportList->getItemData(index));
}

long ViewportDialog::onSelectViewport(FXObject*, FXSelector, void* ptr) {
  // The list passes the item's index in the pointer argument itself, not the address of one.
  const FXint index = static_cast<FXint>(reinterpret_cast<FXival>(ptr));
  const ViewportEntry* entry = entryOfItem(index);
  nameField->setText(entry->name);
  xField->setText(FXStringVal(entry->x, FIELD_PRECISION, MAYBE));
  yField->setText(FXStringVal(entry->y, FIELD_PRECISION, MAYBE));
  widthField->setText(FXStringVal(entry->width, FIELD_PRECISION, MAYBE));
  heightField->setText(FXStringVal(entry->height, FIELD_PRECISION, MAYBE));
  // A refusal shown for the previous entry does not apply to this one.
  messageLabel->setText(FXString::null);
  selectedIndex = index;
  return 1;
}

long ViewportDialog::onCmdAddViewport(FXObject*, FXSelector, void*) {
  ViewportEntry* entry = new ViewportEntry();
  entry->name = addedViewName(viewportList->getNumItems());
  // Marks an entry that has no view on the canvas yet; Apply makes one for it.
  entry->viewIndex = -1;
  entry->removed = false;
  entry->x = ADDED_VIEW_OFFSET;
  entry->y = ADDED_VIEW_OFFSET;
  entry->width = ADDED_VIEW_SIZE;
  entry->height = ADDED_VIEW_SIZE;
  entry->absolute = false;
  entries.push_back(entry);
  viewportList->appendItem(entry->name, NULL, entry);
  showItem(viewportList->getNumItems() - 1);
  changed = true;
  return 1;
}

// The first item is the canvas's first view, which always stays.
long ViewportDialog::onCmdRemoveViewport(FXObject*, FXSelector, void*) {
  if (selectedIndex <= 0) return 1;
  // Only marked, not deleted: Apply still has to meet the entry in its place to detach the view
  // belonging to it.
  entryOfItem(selectedIndex)->removed = true;
  viewportList->removeItem(selectedIndex);
  // The index is at least 1 here, so the item before it exists.
  showItem(selectedIndex - 1);
  changed = true;
  return 1;
}

long ViewportDialog::onUpdRemoveViewport(FXObject* sender, FXSelector, void*) {
  sender->handle(this, FXSEL(SEL_COMMAND, selectedIndex != 0 ? ID_ENABLE : ID_DISABLE), NULL);
  return 1;
}

long ViewportDialog::onCmdViewportName(FXObject*, FXSelector, void*) {
  // The view itself keeps its old name until applyToView sets the new one.
  entryOfItem(selectedIndex)->name = nameField->getText();
  viewportList->setItemText(selectedIndex, nameField->getText());
  changed = true;
  return 1;
}

// One of the four rectangle fields: which number it holds, its widget, and
// where the shown entry keeps the number.
struct ViewportDialog::GeometryField {
  ViewportField field;
  FXTextField*  text;
  // Points into the entry, so it is good only as long as the entry lives.
  double*       value;
};

ViewportDialog::GeometryField ViewportDialog::geometryField(FXSelector id, ViewportEntry* entry) const {
  switch (id) {
    case ID_VIEWPORT_X: return GeometryField{ViewportField::X, xField, &entry->x};
    case ID_VIEWPORT_Y: return GeometryField{ViewportField::Y, yField, &entry->y};
    case ID_VIEWPORT_WIDTH: return GeometryField{ViewportField::Width, widthField, &entry->width};
    // Stands for ID_VIEWPORT_HEIGHT, the only other id the message map sends here.
    default: return GeometryField{ViewportField::Height, heightField, &entry->height};
  }
}

// A number that is refused gives way to the value the field had, and the
// message line says why.
long ViewportDialog::onCmdViewportGeometry(FXObject*, FXSelector sel, void*) {
  ViewportEntry* entry = entryOfItem(selectedIndex);
  const GeometryField shown = geometryField(FXSELID(sel), entry);
  const ViewportRectangle rectangle = {entry->x, entry->y, entry->width, entry->height};
  const ViewportFieldEdit edit = readViewportField(shown.field, shown.text->getText().text(), rectangle,
                                                   canvas->getWidth(), canvas->getHeight());
  // Set before the outcome is tested, so that an accepted number also replaces the message of an
  // earlier refusal.
  messageLabel->setText(edit.reason.c_str());
  if (!edit.accepted) {
    shown.text->setText(FXStringVal(*shown.value, FIELD_PRECISION, MAYBE));
    return 1;
  }
  *shown.value = edit.value;
  changed = true;
  return 1;
}

long ViewportDialog::onCmdApplyAndClose(FXObject*, FXSelector, void*) {
  // Sent straight to the dialog, so it runs even while the Apply button is disabled, and before
  // the dialog closes.
  handle(this, FXSEL(SEL_COMMAND, ID_APPLY), NULL);
  handle(this, FXSEL(SEL_COMMAND, FXDialogBox::ID_ACCEPT), NULL);
  return 1;
}

// Walks the entries with the position the next kept view has at that
// moment: each removal moves the later views down by one. A canvas without
// area has no fractions to offer, so added views and new fractions wait.
// The whole Apply is one step of the edit history; removed views leave
// whole, so that an undo can bring them back.
long ViewportDialog::onCmdApply(FXObject*, FXSelector, void*) {
  const bool canvasHasArea = canvas->getWidth() > 0 && canvas->getHeight() > 0;
  // Must be taken before the walk, as the history step is recorded against it.
  const ViewLayout before = captureViewLayout(canvas);
  FXint position = 0;
  for (const ViewportEntry* entry : entries) {
    if (entry->removed) {
      // An entry both added and removed since the last fill never had a view, so there is nothing
      // to detach. Otherwise position stays put: with A, B, C and B removed, C is handled at
      // position 1.
      if (entry->viewIndex != -1) withdrawView(position);
    } else if (entry->viewIndex == -1) {
      if (canvasHasArea) createAddedView(entry);
    } else {
      applyToView(entry, position, canvasHasArea);
      ++position;
    }
  }
  canvas->requestFrame();
  SceneEdits(*document).recordViewChange(before, "Manage Viewports");
  if (canvasHasArea) {
    changed = false;
    // Frees the entries just walked and lists the views afresh, so that added ones get a real view
    // index.
    fillList();
  } else {
    keepPendingEntries();
  }
  return 1;
}

// Pixels go to a plain viewport directly, but to a RatioViewport only when the canvas has an area
// to divide by. The name is set in every case, even for a view without a viewport.
void ViewportDialog::applyToView(const ViewportEntry* entry, FXint position, bool canvasHasArea) {
  osgViewer::View* view = canvas->getView(position);
  osg::Viewport* viewport = view->getCamera()->getViewport();
  tarnix::RatioViewport* ratio = dynamic_cast<tarnix::RatioViewport*>(viewport);
  if (ratio && canvasHasArea) {
    ratio->setFromPixels(entry->x, entry->y, entry->width, entry->height, canvas->getWidth(), canvas->getHeight());
  } else if (!ratio && viewport) {
    viewport->setViewport(entry->x, entry->y, entry->width, entry->height);
  }
  view->setName(entry->name.text());
}

// Call only when the canvas has an area, since its width and height are what the pixels are
// measured against.
void ViewportDialog::createAddedView(const ViewportEntry* entry) {
  const double canvasWidth = canvas->getWidth();
  const double canvasHeight = canvas->getHeight();
  // The reference keeps the new view alive until the canvas has been given it.
  osg::ref_ptr<osgViewer::View> view =
      viewMaker->makeView(entry->name.text(), false, tarnix::RatioViewport::fraction(entry->x, canvasWidth),
                          tarnix::RatioViewport::fraction(entry->y, canvasHeight),
                          tarnix::RatioViewport::fraction(entry->width, canvasWidth),
                          tarnix::RatioViewport::fraction(entry->height, canvasHeight));
  canvas->attachView(view.get());
}

// The view leaves the canvas whole, so that an undo can bring it back.
void ViewportDialog::withdrawView(FXint position) {
  // The cast keeps the comparison signed, as position is an FXint and the count is unsigned.
  if (position < static_cast<FXint>(canvas->getNumViews())) canvas->detachView(canvas->getView(position));
}

// After an Apply that could not convert pixels to fractions: the removals are
// done, so their entries go, and the kept entries take the positions their
// views have now; added entries and the kept views' rectangles stay pending.
// The list items still show exactly the entries that are not removed.
void ViewportDialog::keepPendingEntries() {
  std::vector<ViewportEntry*> pending;
  FXint position = 0;
  for (ViewportEntry* entry : entries) {
    if (entry->removed) {
      delete entry;
      continue;
    }
    // With views 0, 1, 2 and the middle one removed, the last entry goes from 2 to 1; added
    // entries keep -1.
    if (entry->viewIndex != -1) entry->viewIndex = position++;
    pending.push_back(entry);
  }
  // The kept entries stay at their addresses, so the pointers in the list items remain good.
  entries.swap(pending);
}

// The toolkit asks repeatedly while idle, so setting changed is enough to switch the button.
long ViewportDialog::onUpdApply(FXObject* sender, FXSelector, void*) {
  sender->handle(this, FXSEL(SEL_COMMAND, changed ? ID_ENABLE : ID_DISABLE), NULL);
  return 1;
}

// The list does not free its item data, so the entries are freed here.
ViewportDialog::~ViewportDialog() {
  deleteEntries();
}
