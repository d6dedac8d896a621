#include "window/ViewerWindow.h"

#include <fxkeys.h>

using namespace FX;

namespace {

const FXuint ACCELERATOR_MODIFIERS = SHIFTMASK | CONTROLMASK | ALTMASK | METAMASK;

bool isReturn(const FXEvent& event) {
  return event.code == KEY_Return || event.code == KEY_KP_Enter;
}

}

// The View menu's single keys come first, before the widget with the focus,
// which would take them as text or, in the tree, to look for a row; only a
// field being typed into keeps them.
long ViewerWindow::onKeyPress(FXObject* sender, FXSelector sel, void* ptr) {
  const FXEvent* event = static_cast<const FXEvent*>(ptr);
  if (isPlainAccelerator(*event) && !isTypingInto(focusedWidget()) && getAccelTable()->handle(this, sel, ptr)) return 1;
  return FXMainWindow::onKeyPress(sender, sel, ptr);
}

// A key without Control, Alt or Meta that the window has as an accelerator.
bool ViewerWindow::isPlainAccelerator(const FXEvent& event) {
  if (event.state & (CONTROLMASK | ALTMASK | METAMASK)) return false;
  return getAccelTable() && getAccelTable()->hasAccel(MKUINT(event.code, event.state & ACCELERATOR_MODIFIERS));
}

// An editable text field: the panels' fields, the find field, and the
// vertex table's cell editor while a cell is edited.
bool ViewerWindow::isTypingInto(const FXWindow* widget) const {
  const FXTextField* field = dynamic_cast<const FXTextField*>(widget);
  return field && field->isEnabled() && field->isEditable();
}

FXWindow* ViewerWindow::focusedWidget() const {
  FXWindow* widget = getFocus();
  while (widget && widget->getFocus()) widget = widget->getFocus();
  return widget;
}

// The tree or the canvas lost the keys, to a field of the panels say:
// Return there gives them back to it.
long ViewerWindow::onKeysLeft(FXObject* sender, FXSelector, void*) {
  keysBeforeField = static_cast<FXWindow*>(sender);
  return 0;
}

// Return commits the field's text, then the keys go back to the tree or the
// canvas, whichever had them before, so that the View menu's single keys
// act again; the property panels tell of every key of their fields.
long ViewerWindow::onPanelFieldKeyPress(FXObject*, FXSelector, void* ptr) {
  if (isReturn(*static_cast<const FXEvent*>(ptr))) getApp()->addChore(this, ID_GIVE_KEYS_BACK);
  return 0;
}

long ViewerWindow::onChoreGiveKeysBack(FXObject*, FXSelector, void*) {
  FXWindow* back = keysBeforeField ? keysBeforeField : canvas;
  back->setFocus();
  return 1;
}
