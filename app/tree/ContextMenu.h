#ifndef CONTEXTMENU_H
#define CONTEXTMENU_H

#include <fx.h>

/// A menu that pops up at the pointer and runs until it closes, with the
/// keyboard its own meanwhile: Escape closes it, the arrows move between
/// its entries and Return takes one, as in the menu bar's menus, and a key
/// that the menu has no use for closes it and goes on to the window, so
/// that the window's shortcuts work with the menu open.
class ContextMenu : public FX::FXMenuPane {
  FXDECLARE(ContextMenu)
private:
  FX::FXEvent passedOn;  // the key that closed the menu, for the owner
  bool keyPassedOn;      // whether one did
protected:
  ContextMenu();
private:
  ContextMenu(const ContextMenu&);
  ContextMenu& operator=(const ContextMenu&);
  static bool isWindowKey(const FX::FXEvent& event);
public:
  long onKeyPress(FX::FXObject*, FX::FXSelector, void*);
public:
  explicit ContextMenu(FX::FXWindow* owner);

  /// Show the menu with its top left corner at the point of the screen, and
  /// return once it has closed, with the key that closed it handed to the
  /// owner.
  void run(FX::FXint rootX, FX::FXint rootY);
};

#endif
