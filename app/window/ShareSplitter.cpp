#include "window/ShareSplitter.h"
#include "window/PaneShares.h"

using namespace FX;

FXIMPLEMENT(ShareSplitter, FXSplitter, NULL, 0)

ShareSplitter::ShareSplitter(FXComposite* parent, const std::vector<int>& shares, FXuint opts, FXint w)
    : FXSplitter(parent, opts, 0, 0, w, 0), shares(shares), sharedHeight(0) {}

void ShareSplitter::shareBy(const std::vector<int>& weights) {
  shares = weights;
  sharedHeight = 0;
  recalc();
}

std::vector<int> ShareSplitter::paneHeights() const {
  std::vector<int> heights;
  for (FXWindow* child = getFirst(); child; child = child->getNext()) heights.push_back(child->getHeight());
  return heights;
}

// A pane that needs more than it has (a taller panel came on show) gets
// it from the others, if they can give it.
void ShareSplitter::layout() {
  if (height > 1 && (height != sharedHeight || paneTooLow())) shareHeight();
  FXSplitter::layout();
}

bool ShareSplitter::paneTooLow() {
  FXint least = -getBarSize();
  bool tooLow = false;
  for (FXWindow* child = getFirst(); child; child = child->getNext()) {
    if (!child->shown()) continue;
    least += getBarSize() + child->getDefaultHeight();
    tooLow = tooLow || child->getHeight() < child->getDefaultHeight();
  }
  return tooLow && least <= height;
}

// The splitter lays its panes out at the heights they hold; a bar dragged
// changes those, and so the shares of the next change of height.
void ShareSplitter::shareHeight() {
  std::vector<FXWindow*> panes;
  for (FXWindow* child = getFirst(); child; child = child->getNext())
    if (child->shown()) panes.push_back(child);
  if (panes.empty()) return;
  const bool first = sharedHeight == 0;
  std::vector<int> weights, least;
  for (size_t k = 0; k < panes.size(); ++k) {
    weights.push_back(first ? (k < shares.size() ? shares[k] : 0) : panes[k]->getHeight());
    least.push_back(panes[k]->getDefaultHeight());
  }
  const int bars = getBarSize() * static_cast<int>(panes.size() - 1);
  const std::vector<int> heights = PaneShares::fit(height - bars, weights, least);
  for (size_t k = 0; k < panes.size(); ++k) panes[k]->setHeight(heights[k]);
  sharedHeight = height;
}
