/*
 * Records the canvas's views with their names and rectangles, and brings the canvas back to such a
 * record. Views are matched by pointer: those already in place at the front stay attached, and the
 * others are detached and attached again in order. Names and rectangles are written last, once the
 * views are in place.
 */
#include "document/ViewLayout.h"
#include "tarnix/FXOSGCompositeViewer.h"
#include "tarnix/RatioViewport.h"

namespace {

ViewState stateOf(osgViewer::View* view) {
  // A view without a viewport keeps this zero rectangle, marked as pixels.
  ViewState state = {view, view->getName(), false, 0.0, 0.0, 0.0, 0.0};
  const osg::Viewport* viewport = view->getCamera()->getViewport();
  // A ratio viewport is recorded by its fractions rather than its current pixels, so the record
  // does not depend on the canvas size.
  const tarnix::RatioViewport* ratio = dynamic_cast<const tarnix::RatioViewport*>(viewport);
  if (ratio) {
    state.ratio = true;
    state.x = ratio->xRatio;
    state.y = ratio->yRatio;
    state.width = ratio->widthRatio;
    state.height = ratio->heightRatio;
  } else if (viewport) {
    state.x = viewport->x();
    state.y = viewport->y();
    state.width = viewport->width();
    state.height = viewport->height();
  }
  return state;
}

void applyState(const ViewState& state, int canvasWidth, int canvasHeight) {
  state.view->setName(state.name);
  osg::Viewport* viewport = state.view->getCamera()->getViewport();
  tarnix::RatioViewport* ratio = dynamic_cast<tarnix::RatioViewport*>(viewport);
  // The rectangle is written only when the viewport is of the recorded kind, since fractions taken
  // as pixels would make no sense; otherwise just the name changes.
  if (ratio && state.ratio) {
    ratio->xRatio = state.x;
    ratio->yRatio = state.y;
    ratio->widthRatio = state.width;
    ratio->heightRatio = state.height;
    ratio->updateFromWindowSize(canvasWidth, canvasHeight);
  } else if (viewport && !state.ratio) {
    viewport->setViewport(state.x, state.y, state.width, state.height);
  }
}

// The number of leading views the canvas already shows in the layout's order.
unsigned int commonPrefix(tarnix::FXOSGCompositeViewer* canvas, const ViewLayout& layout) {
  // With A, B, C on the canvas and A, C, B in the layout the count is 1: B and C are then
  // detached, and C and B attached.
  unsigned int count = 0;
  while (count < canvas->getNumViews() && count < layout.size() && canvas->getView(count) == layout[count].view)
    ++count;
  return count;
}

}

bool ViewState::operator==(const ViewState& other) const {
  return view == other.view && name == other.name && ratio == other.ratio && x == other.x && y == other.y &&
         width == other.width && height == other.height;
}

ViewLayout captureViewLayout(tarnix::FXOSGCompositeViewer* canvas) {
  ViewLayout layout;
  for (unsigned int i = 0; i < canvas->getNumViews(); ++i) layout.push_back(stateOf(canvas->getView(i)));
  return layout;
}

// Views after the common prefix leave and the layout's come back in order;
// whatever leaves is held by the layouts that name it.
void restoreViewLayout(tarnix::FXOSGCompositeViewer* canvas, const ViewLayout& layout) {
  const unsigned int kept = commonPrefix(canvas, layout);
  while (canvas->getNumViews() > kept) canvas->detachView(canvas->getView(kept));
  for (unsigned int i = kept; i < layout.size(); ++i) canvas->attachView(layout[i].view.get());
  // The kept views get their state as well, because a rename or a moved rectangle leaves the order
  // unchanged.
  for (const ViewState& state : layout) applyState(state, canvas->getWidth(), canvas->getHeight());
  canvas->requestFrame();
}
