#ifndef TESTS_WIDGETGESTURES_H
#define TESTS_WIDGETGESTURES_H

#include <fx.h>
#include <fxkeys.h>

#include "TestApp.h"
#include "ToolkitStrings.h"

/// A left click on an item's row in the Name column, as the toolkit delivers
/// it, with the keys of state held: the row is scrolled into view first.
/// False when the row is not shown.
inline bool clickTreeRow(FX::FXFoldingList* tree, FX::FXFoldingItem* item, FX::FXuint state = 0) {
  tree->makeItemVisible(item);
  EXPECT_TRUE(catchUp()) << "while the list lays out and scrolls";
  FX::FXint y = 0;
  while (y < tree->getHeight() && tree->getItemAt(0, y) != item) ++y;
  if (y >= tree->getHeight()) return false;
  FX::FXEvent event = FX::FXEvent();
  event.win_x = tree->getHeader()->getItemSize(0) - 10;  // right of the text, clear of the folding boxes
  event.win_y = y + item->getHeight(tree) / 2;
  event.state = state;
  event.type = FX::SEL_LEFTBUTTONPRESS;
  tree->handle(tree, FXSEL(FX::SEL_LEFTBUTTONPRESS, 0), &event);
  event.type = FX::SEL_LEFTBUTTONRELEASE;
  tree->handle(tree, FXSEL(FX::SEL_LEFTBUTTONRELEASE, 0), &event);
  return true;
}

/// Return pressed in a text field: the field commits its text to its target.
inline void pressReturn(FX::FXTextField* field) {
  FX::FXEvent event = FX::FXEvent();
  event.type = FX::SEL_KEYPRESS;
  event.code = KEY_Return;
  field->handle(field, FXSEL(FX::SEL_KEYPRESS, 0), &event);
}

#endif
