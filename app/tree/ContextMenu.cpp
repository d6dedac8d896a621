#include "tree/ContextMenu.h"

#include <fxkeys.h>

using namespace FX;

FXDEFMAP(ContextMenu) ContextMenuMap[] = {
  FXMAPFUNC(SEL_KEYPRESS, 0, ContextMenu::onKeyPress),
};

FXIMPLEMENT(ContextMenu, FXMenuPane, ContextMenuMap, ARRAYNUMBER(ContextMenuMap))

ContextMenu::ContextMenu() : passedOn(), keyPassedOn(false) {}

ContextMenu::ContextMenu(FXWindow* owner) : FXMenuPane(owner), passedOn(), keyPassedOn(false) {}

// The menu is a window of its own that the window manager never gives the
// keyboard to: it takes it while it is open, and the modal loop, which
// keeps every other window's keys from the window it runs for, hands them
// to it.
void ContextMenu::run(FXint rootX, FXint rootY) {
  keyPassedOn = false;
  create();
  forceRefresh();
  popup(NULL, rootX, rootY);
  grabKeyboard();
  getApp()->runModalWhileShown(this);
  if (grabbedKeyboard()) ungrabKeyboard();
  if (keyPassedOn) getOwner()->handle(this, FXSEL(SEL_KEYPRESS, 0), &passedOn);
}

// The window's shortcuts are taken with Control; Delete is its own too.
// Every other key is the menu's first: its arrows, Return, Escape and the
// entries' underlined letters, with or without Alt.
bool ContextMenu::isWindowKey(const FXEvent& event) {
  return (event.state & (CONTROLMASK | METAMASK)) || event.code == KEY_Delete || event.code == KEY_KP_Delete;
}

long ContextMenu::onKeyPress(FXObject* sender, FXSelector sel, void* ptr) {
  const FXEvent* event = static_cast<const FXEvent*>(ptr);
  if (!isWindowKey(*event) && FXMenuPane::onKeyPress(sender, sel, ptr)) return 1;
  if (event->code != KEY_Escape && event->code != KEY_Cancel) {
    passedOn = *event;
    keyPassedOn = true;
  }
  handle(this, FXSEL(SEL_COMMAND, ID_UNPOST), NULL);
  return 1;
}
