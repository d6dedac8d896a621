#ifndef COLORCONVERSION_H
#define COLORCONVERSION_H

#include <fx.h>
#include <osg/Vec4>

/// The toolkit's packed 8-bit colour for a colour of four components in
/// 0..1: each component times 255, clamped to 0..255 and truncated.
FX::FXColor vec4ToColor(const osg::Vec4& color);

/// The four components in 0..1 of a packed 8-bit colour: each byte / 255.
osg::Vec4 colorToVec4(FX::FXColor color);

#endif
