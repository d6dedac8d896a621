#include "DraggedViewport.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

int clampToCanvas(int value, int size) {
  return std::min(std::max(value, 0), size);
}

// pixels × (1 / size) can come out a hair short, so that the viewport's
// product with the size falls just below a whole pixel and OpenGL, which
// truncates, draws the view one pixel off. The next larger fraction (a
// single step for any real canvas size) renders exactly the dragged pixels.
double fractionOf(int pixels, double perSize, int size) {
  double fraction = pixels * perSize;
  while (fraction * size < pixels) fraction = std::nextafter(fraction, 2.0);
  return fraction;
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

  const double perWidth = 1.0 / canvasWidth;
  const double perHeight = 1.0 / canvasHeight;
  viewport.xRatio = fractionOf(viewport.left, perWidth, canvasWidth);
  viewport.yRatio = fractionOf(viewport.bottom, perHeight, canvasHeight);
  viewport.widthRatio = fractionOf(viewport.width, perWidth, canvasWidth);
  viewport.heightRatio = fractionOf(viewport.height, perHeight, canvasHeight);
  return viewport;
}
