#include "views/DraggedViewport.h"

#include "tarnix/RatioViewport.h"

#include <algorithm>
#include <cstdlib>

namespace {

int clampToCanvas(int value, int size) {
  return std::min(std::max(value, 0), size);
}

}

DraggedViewport draggedViewport(int startX, int startY, int endX, int endY, int canvasWidth, int canvasHeight) {
  const int x0 = clampToCanvas(startX, canvasWidth);
  const int x1 = clampToCanvas(endX, canvasWidth);
  // Viewports measure y upward from the bottom edge.
  const int b0 = canvasHeight - clampToCanvas(startY, canvasHeight);
  const int b1 = canvasHeight - clampToCanvas(endY, canvasHeight);

  DraggedViewport viewport;
  viewport.left = std::min(x0, x1);
  viewport.bottom = std::min(b0, b1);
  viewport.width = std::abs(x1 - x0);
  viewport.height = std::abs(b1 - b0);
  // Only a rectangle with area is divided: an empty canvas clamps every
  // point to its edge, so the divisions below never see a zero size.
  if (!viewport.hasArea()) return viewport;

  viewport.xRatio = tarnix::RatioViewport::fraction(viewport.left, canvasWidth);
  viewport.yRatio = tarnix::RatioViewport::fraction(viewport.bottom, canvasHeight);
  viewport.widthRatio = tarnix::RatioViewport::fraction(viewport.width, canvasWidth);
  viewport.heightRatio = tarnix::RatioViewport::fraction(viewport.height, canvasHeight);
  return viewport;
}
