/*
 * Opens the viewport dialog's private members to tests, and finds buttons by their visible text.
 * The widget accessors return the dialog's own pointers, while selectedIndex and message return
 * values as they are at the call.
 */
#ifndef TESTS_VIEWPORTDIALOGPROBE_H
#define TESTS_VIEWPORTDIALOGPROBE_H

#include "window/ViewportDialog.h"

/// The tests' look at the viewport manager's private widgets and state.
class ViewportDialogProbe {
public:
  static FX::FXList* viewportList(ViewportDialog* d) { return d->viewportList; }
  static FX::FXTextField* nameField(ViewportDialog* d) { return d->nameField; }
  static FX::FXTextField* xField(ViewportDialog* d) { return d->xField; }
  static FX::FXTextField* yField(ViewportDialog* d) { return d->yField; }
  static FX::FXTextField* widthField(ViewportDialog* d) { return d->widthField; }
  static FX::FXTextField* heightField(ViewportDialog* d) { return d->heightField; }
  static FX::FXint selectedIndex(ViewportDialog* d) { return d->selectedIndex; }
  static FX::FXString message(ViewportDialog* d) { return d->messageLabel->getText(); }

  /// The dialog's button with the text, or NULL.
  static FX::FXButton* button(FX::FXWindow* window, const FX::FXString& text) {
    // Only descendants are tested, not the window passed in.
    for (FX::FXWindow* child = window->getFirst(); child; child = child->getNext()) {
      FX::FXButton* found = dynamic_cast<FX::FXButton*>(child);
      if (found && found->getText() == text) return found;
      // The search goes depth first: a child's whole subtree comes before its next sibling, so the
      // first of two buttons with equal text in that order wins.
      if ((found = button(child, text))) return found;
    }
    return NULL;
  }
};

#endif
