#include "window/RememberedLayout.h"
#include "tree/DraggedColumns.h"
#include "window/ShareSplitter.h"
#include "window/WindowPlace.h"

#include <algorithm>
#include <fx.h>
#include <vector>

using namespace FX;

namespace {

const char* const SECTION = "SETTINGS";
const char* const PANE_KEYS[] = {"treeheight", "panelsheight", "stateheight"};
const int PANE_KEY_COUNT = sizeof(PANE_KEYS) / sizeof(PANE_KEYS[0]);

}

RememberedLayout::RememberedLayout(FXTopWindow* window) : window(window), column(NULL), placed(false) {}

// Every value must be there and make sense: a layout half kept is none.
void RememberedLayout::restore(FXSettings& settings) {
  const WindowPlace remembered = {settings.readIntEntry(SECTION, "windowx", 0), settings.readIntEntry(SECTION, "windowy", 0),
                                  settings.readIntEntry(SECTION, "windowwidth", 0),
                                  settings.readIntEntry(SECTION, "windowheight", 0)};
  for (const Columns& table : tables) table.widths->setText(settings.readStringEntry(SECTION, table.key, ""));
  if (!column || remembered.width <= 1 || remembered.height <= 1) return;
  const FXWindow* screen = window->getRoot();
  const WindowPlace shown = remembered.within(screen->getWidth(), screen->getHeight());
  window->position(shown.x, shown.y, shown.width, shown.height);
  placed = true;

  const FXint columnWidth = settings.readIntEntry(SECTION, "columnwidth", 0);
  if (columnWidth > 1) column->setWidth(columnWidth);
  std::vector<int> heights;
  for (int k = 0; k < PANE_KEY_COUNT; ++k) heights.push_back(settings.readIntEntry(SECTION, PANE_KEYS[k], 0));
  if (column->numChildren() == PANE_KEY_COUNT && *std::min_element(heights.begin(), heights.end()) > 0)
    column->shareBy(heights);
}

// A window never laid out has no layout of its own to keep. The place is
// asked of the window system: the toolkit does not hear of every move.
void RememberedLayout::store(FXSettings& settings) const {
  for (const Columns& table : tables) settings.writeStringEntry(SECTION, table.key, table.widths->text().text());
  if (!column || window->getWidth() <= 1 || window->getHeight() <= 1) return;
  FXint x = window->getX(), y = window->getY();
  if (window->id()) window->translateCoordinatesTo(x, y, window->getRoot(), 0, 0);
  settings.writeIntEntry(SECTION, "windowx", x);
  settings.writeIntEntry(SECTION, "windowy", y);
  settings.writeIntEntry(SECTION, "windowwidth", window->getWidth());
  settings.writeIntEntry(SECTION, "windowheight", window->getHeight());
  settings.writeIntEntry(SECTION, "columnwidth", column->getWidth());
  const std::vector<int> heights = column->paneHeights();
  for (int k = 0; k < PANE_KEY_COUNT && k < static_cast<int>(heights.size()); ++k)
    settings.writeIntEntry(SECTION, PANE_KEYS[k], heights[k]);
}
