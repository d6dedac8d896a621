#include "RatioViewport.h"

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

}
