#ifndef VIEWPORTFIELDEDIT_H
#define VIEWPORTFIELDEDIT_H

#include <string>

/// Which number of a view's rectangle a field of the viewport manager holds.
enum class ViewportField { X, Y, Width, Height };

/// A view's rectangle in pixels of the canvas, y from the bottom edge up.
struct ViewportRectangle {
  double x;
  double y;
  double width;
  double height;
};

/// A number typed for one field: taken, or refused with the reason.
struct ViewportFieldEdit {
  bool        accepted;
  double      value;    // the new value of the field when accepted
  std::string reason;   // why it is refused, else empty
};

/// Read text as the new value of the field of rectangle, a view on a canvas
/// of canvasWidth by canvasHeight pixels. Refused are a text that is not one
/// finite number, a width or height that is not above 0, and a value that
/// puts the view partly off the canvas along the field's axis. Along an
/// axis where the canvas has no length, only the size is bounded.
ViewportFieldEdit readViewportField(ViewportField field, const char* text, const ViewportRectangle& rectangle,
                                    double canvasWidth, double canvasHeight);

#endif
