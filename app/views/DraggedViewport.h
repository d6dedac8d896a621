#ifndef DRAGGEDVIEWPORT_H
#define DRAGGEDVIEWPORT_H

/// The viewport that a drag on the canvas describes: the dragged rectangle
/// clamped to the canvas, in whole pixels with the origin at the canvas's
/// bottom-left corner, and the same rectangle as fractions of the canvas.
struct DraggedViewport {
  int left = 0;                // pixels from the left edge
  int bottom = 0;              // pixels from the bottom edge
  int width = 0;
  int height = 0;
  double xRatio = 0.0;         // left edge as a fraction of the canvas width
  double yRatio = 0.0;         // bottom edge as a fraction of the canvas height
  double widthRatio = 0.0;
  double heightRatio = 0.0;

  /// A rectangle without area makes no view.
  bool hasArea() const { return width > 0 && height > 0; }
};

/// The viewport dragged from (startX, startY) to (endX, endY), both in
/// canvas window coordinates (origin top-left, y downward), on a canvas of
/// canvasWidth by canvasHeight pixels. Points outside the canvas count as
/// its nearest edge; the fractions stay 0 when the rectangle has no area.
DraggedViewport draggedViewport(int startX, int startY, int endX, int endY, int canvasWidth, int canvasHeight);

#endif
