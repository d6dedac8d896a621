#include "panels/ColorConversion.h"

using namespace FX;

namespace {

// The product is formed in double precision, where it is exact; a value that
// is not a number counts as 0.
FXuchar componentToByte(float component) {
  const double scaled = static_cast<double>(component) * 255.0;
  if (!(scaled > 0.0)) return 0;
  if (scaled > 255.0) return 255;
  return static_cast<FXuchar>(scaled);
}

float byteToComponent(FXuchar byte) {
  return static_cast<float>(byte * (1.0 / 255.0));
}

}

FXColor vec4ToColor(const osg::Vec4& color) {
  return FXRGBA(componentToByte(color.r()), componentToByte(color.g()), componentToByte(color.b()),
                componentToByte(color.a()));
}

osg::Vec4 colorToVec4(FXColor color) {
  return osg::Vec4(byteToComponent(FXREDVAL(color)), byteToComponent(FXGREENVAL(color)),
                   byteToComponent(FXBLUEVAL(color)), byteToComponent(FXALPHAVAL(color)));
}
