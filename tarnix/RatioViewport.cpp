#include "RatioViewport.h"

#include <cmath>

namespace tarnix {

RatioViewport::RatioViewport(double xRatio, double yRatio, double widthRatio, double heightRatio,
                             double windowWidth, double windowHeight)
    : osg::Viewport(xRatio * windowWidth, yRatio * windowHeight, widthRatio * windowWidth,
                    heightRatio * windowHeight),
      xRatio(xRatio), yRatio(yRatio), widthRatio(widthRatio), heightRatio(heightRatio) {}

RatioViewport::~RatioViewport() {}

void RatioViewport::updateFromWindowSize(double windowWidth, double windowHeight) {
  setViewport(windowWidth * xRatio, windowHeight * yRatio, windowWidth * widthRatio, windowHeight * heightRatio);
}

void RatioViewport::setFromPixels(double x, double y, double width, double height, double windowWidth,
                                  double windowHeight) {
  xRatio = fraction(x, windowWidth);
  yRatio = fraction(y, windowHeight);
  widthRatio = fraction(width, windowWidth);
  heightRatio = fraction(height, windowHeight);
  updateFromWindowSize(windowWidth, windowHeight);
}

// The quotient itself can come out a hair short as well; the next larger
// fractions (a single step for any real window size) reach the pixel.
double RatioViewport::fraction(double pixels, double size) {
  double result = pixels / size;
  while (result * size < pixels) result = std::nextafter(result, HUGE_VAL);
  return result;
}

}
