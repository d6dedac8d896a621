#ifndef TARNIX_RATIOVIEWPORT_H
#define TARNIX_RATIOVIEWPORT_H

#include <osg/Viewport>

namespace tarnix {

/// A viewport that also keeps its rectangle as fractions of the window, so a
/// view keeps its share of the canvas when the canvas changes size. The pixel
/// rectangle is what renders; it follows the fractions on updateFromWindowSize.
class RatioViewport : public osg::Viewport {
public:
  double xRatio;        // left edge, fraction of the window width
  double yRatio;        // bottom edge, fraction of the window height
  double widthRatio;    // width, fraction of the window width
  double heightRatio;   // height, fraction of the window height

  RatioViewport(double xRatio, double yRatio, double widthRatio, double heightRatio,
                double windowWidth, double windowHeight);

  /// Recompute the pixel rectangle from the fractions for a window size.
  void updateFromWindowSize(double windowWidth, double windowHeight);

  /// Set the fractions from a rectangle in pixels of a window with area,
  /// and the pixel rectangle from those fractions.
  void setFromPixels(double x, double y, double width, double height, double windowWidth, double windowHeight);

  /// The fraction of size that pixels are, made so that its product with
  /// size (what updateFromWindowSize computes and OpenGL truncates) is not
  /// less than pixels: a view put on whole pixels is drawn on exactly those,
  /// where pixels * (1 / size) can come out one step short and the view one
  /// pixel off. size must be positive.
  static double fraction(double pixels, double size);

protected:
  virtual ~RatioViewport();
};

}

#endif
