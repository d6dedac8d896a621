#include "window/RememberedLayout.h"
#include "tree/DraggedColumns.h"
#include "window/ShareSplitter.h"
#include "window/WindowPlace.h"

#include <algorithm>
#include <fx.h>
#include <vector>

using namespace FX;

namespace {

const char* const LAYOUT_SECTION = "SETTINGS";
const char* const PANE_KEYS[] = {"treeheight", "panelsheight", "stateheight"};
const int PANE_KEY_COUNT = sizeof(PANE_KEYS) / sizeof(PANE_KEYS[0]);
// What a column remembered from a wider screen leaves of the canvas at least.
const FXint LEAST_CANVAS_WIDTH = 200;

}

RememberedLayout::RememberedLayout(FXTopWindow* window) : window(window), column(NULL), placed(false) {}

// Every value must be there and make sense: a layout half kept is none.
void RememberedLayout::restore(FXSettings& settings) {
  const WindowPlace remembered = {settings.readIntEntry(LAYOUT_SECTION, "windowx", 0), settings.readIntEntry(LAYOUT_SECTION, "windowy", 0),
                                  settings.readIntEntry(LAYOUT_SECTION, "windowwidth", 0),
                                  settings.readIntEntry(LAYOUT_SECTION, "windowheight", 0)};
  for (const Columns& table : tables) table.widths->setText(settings.readStringEntry(LAYOUT_SECTION, table.key, ""));
  if (!column || remembered.width <= 1 || remembered.height <= 1) return;
  const FXWindow* screen = window->getRoot();
  const WindowPlace shown = remembered.within(screen->getWidth(), screen->getHeight());
  window->position(shown.x, shown.y, shown.width, shown.height);
  placed = true;

  const FXint columnWidth =
      std::min(settings.readIntEntry(LAYOUT_SECTION, "columnwidth", 0), shown.width - LEAST_CANVAS_WIDTH);
  if (columnWidth > 1) column->setWidth(columnWidth);
  // A pane beyond the kept ones (the inspector, shown on request) keeps
  // the height it has.
  std::vector<int> heights = column->paneHeights();
  if (static_cast<int>(heights.size()) < PANE_KEY_COUNT) return;
  for (int k = 0; k < PANE_KEY_COUNT; ++k) {
    heights[k] = settings.readIntEntry(LAYOUT_SECTION, PANE_KEYS[k], 0);
    if (heights[k] <= 0) return;
  }
  for (int& height : heights) height = std::max(height, 1);
  column->shareBy(heights);
}

// A window never laid out has no layout of its own to keep. The place is
// asked of the window system: the toolkit does not hear of every move.
void RememberedLayout::store(FXSettings& settings) const {
  for (const Columns& table : tables) settings.writeStringEntry(LAYOUT_SECTION, table.key, table.widths->text().text());
  if (!column || window->getWidth() <= 1 || window->getHeight() <= 1) return;
  FXint x = window->getX(), y = window->getY();
  if (window->id()) window->translateCoordinatesTo(x, y, window->getRoot(), 0, 0);
  settings.writeIntEntry(LAYOUT_SECTION, "windowx", x);
  settings.writeIntEntry(LAYOUT_SECTION, "windowy", y);
  settings.writeIntEntry(LAYOUT_SECTION, "windowwidth", window->getWidth());
  settings.writeIntEntry(LAYOUT_SECTION, "windowheight", window->getHeight());
  settings.writeIntEntry(LAYOUT_SECTION, "columnwidth", column->getWidth());
  const std::vector<int> heights = column->paneHeights();
  for (int k = 0; k < PANE_KEY_COUNT && k < static_cast<int>(heights.size()); ++k)
    settings.writeIntEntry(LAYOUT_SECTION, PANE_KEYS[k], heights[k]);
}
