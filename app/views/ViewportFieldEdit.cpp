#include "views/ViewportFieldEdit.h"
#include "document/NumberFormat.h"

namespace {

// Rectangles that come from fractions of the canvas may end a rounding
// error past its edge; that is not leaving the canvas.
const double EDGE_TOLERANCE = 1e-6;

ViewportFieldEdit refuse(const std::string& reason) {
  return ViewportFieldEdit{false, 0.0, reason};
}

ViewportFieldEdit accept(double value) {
  return ViewportFieldEdit{true, value, ""};
}

// One axis of the rectangle: where the view starts and how long it is,
// against the canvas's length along that axis.
struct Span {
  double      start;
  double      length;
  double      canvas;
  const char* startName;
  const char* lengthName;
};

ViewportFieldEdit checkSpan(const Span& span, double value, bool valueIsLength) {
  if (valueIsLength && !(value > 0.0)) return refuse(std::string(span.lengthName) + " must be more than 0.");
  if (!(span.canvas > 0.0)) return accept(value);
  const double start = valueIsLength ? span.start : value;
  const double length = valueIsLength ? value : span.length;
  if (start < 0.0) return refuse(std::string(span.startName) + " must be at least 0.");
  if (start + length > span.canvas + EDGE_TOLERANCE)
    return refuse(std::string(span.startName) + " + " + span.lengthName + " must be at most " +
                  formatNumber(span.canvas).text() + " (the canvas).");
  return accept(value);
}

}

ViewportFieldEdit readViewportField(ViewportField field, const char* text, const ViewportRectangle& rectangle,
                                    double canvasWidth, double canvasHeight) {
  float number = 0.0f;
  if (!readNumber(text, number)) return refuse(std::string("Not a number: ") + text);
  const Span horizontal = {rectangle.x, rectangle.width, canvasWidth, "X", "Width"};
  const Span vertical = {rectangle.y, rectangle.height, canvasHeight, "Y", "Height"};
  switch (field) {
    case ViewportField::X: return checkSpan(horizontal, number, false);
    case ViewportField::Width: return checkSpan(horizontal, number, true);
    case ViewportField::Y: return checkSpan(vertical, number, false);
    case ViewportField::Height: return checkSpan(vertical, number, true);
  }
  return refuse(std::string("Not a number: ") + text);
}
