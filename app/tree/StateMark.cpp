/*
 * Sorts the render state an object itself carries into one of four marks and draws the small icon
 * for each mark that has one. The state set is tested for being empty, then for a texture, then
 * for a material, so the first match decides. Icons are computed in code, pixel by pixel: the mark
 * picks a function of x and y, which returns the colour there.
 */
#include "tree/StateMark.h"

#include <cmath>
#include <fx.h>
#include <osg/Node>
#include <osg/StateSet>

using namespace FX;

namespace {

bool holdsTexture(const osg::StateSet& state) {
  for (const osg::StateSet::AttributeList& unit : state.getTextureAttributeList())
    for (const osg::StateSet::AttributeList::value_type& entry : unit)
      if (entry.first.first == osg::StateAttribute::TEXTURE) return true;
  return false;
}

// A state that uses only texture unit 1 also has an empty list for unit 0, so the outer list's
// size proves nothing and the units are looked into.
bool holdsAnything(const osg::StateSet& state) {
  for (const osg::StateSet::ModeList& unit : state.getTextureModeList())
    if (!unit.empty()) return true;
  for (const osg::StateSet::AttributeList& unit : state.getTextureAttributeList())
    if (!unit.empty()) return true;
  return !state.getModeList().empty() || !state.getAttributeList().empty() || !state.getUniformList().empty() ||
         !state.getDefineList().empty() || state.getRenderBinMode() != osg::StateSet::INHERIT_RENDERBIN_DETAILS ||
         state.getRenderingHint() != osg::StateSet::DEFAULT_BIN;
}

const FXint ICON_SIZE = 12;
const FXColor CLEAR = FXRGBA(0, 0, 0, 0);

// A checkerboard: an image laid on a surface.
FXColor texturePixel(FXint x, FXint y) {
  if (x == 0 || y == 0 || x == ICON_SIZE - 1 || y == ICON_SIZE - 1) return FXRGB(40, 60, 110);
  // Squares are 3 pixels wide inside the border: x = 4, y = 1 gives 1 + 0, which is odd, so blue.
  return ((x - 1) / 3 + (y - 1) / 3) % 2 ? FXRGB(90, 140, 230) : FXRGB(245, 245, 245);
}

// A lit ball, as a material sample is shown, with its highlight up left.
FXColor materialPixel(FXint x, FXint y) {
  const double r = ICON_SIZE / 2.0;
  const double dx = (x + 0.5 - r) / r, dy = (y + 0.5 - r) / r;
  const double d2 = dx * dx + dy * dy;
  if (d2 > 1.0) return CLEAR;
  const double nz = std::sqrt(1.0 - d2);
  // Light from the upper left and the viewer.
  const double diffuse = std::max(0.0, (-0.5 * dx - 0.5 * dy + 0.7 * nz) / 1.0);
  const double highlight = std::pow(std::max(0.0, -0.4 * dx - 0.4 * dy + 0.82 * nz), 20.0);
  // The sum can go past 255, so it is capped before the cast to a byte.
  const double red = std::min(255.0, 60 + 170 * diffuse + 200 * highlight);
  const double green = std::min(255.0, 25 + 80 * diffuse + 200 * highlight);
  const double blue = std::min(255.0, 10 + 30 * diffuse + 200 * highlight);
  return FXRGB(FXuchar(red), FXuchar(green), FXuchar(blue));
}

// A diamond: some other state of its own.
FXColor otherPixel(FXint x, FXint y) {
  const double c = (ICON_SIZE - 1) / 2.0;
  // The distance comes out whole: 5 is the rim, 4 and below the fill, 6 and above clear.
  const double d = std::fabs(x - c) + std::fabs(y - c);
  if (d > c) return CLEAR;
  return d > c - 1.5 ? FXRGB(70, 70, 90) : FXRGB(160, 165, 185);
}

}

StateMark stateMarkOf(const osg::Object& object) {
  const osg::StateSet* state = NULL;
  if (const osg::Node* node = dynamic_cast<const osg::Node*>(&object)) state = node->getStateSet();
  if (!state || !holdsAnything(*state)) return NO_STATE_MARK;
  if (holdsTexture(*state)) return TEXTURE_MARK;
  if (state->getAttribute(osg::StateAttribute::MATERIAL)) return MATERIAL_MARK;
  return OTHER_STATE_MARK;
}

FXIcon* makeStateMarkIcon(FXApp* app, StateMark mark) {
  if (mark == NO_STATE_MARK) return NULL;
  FXColor* pixels;
  // The pixels come from FOX's allocator because IMAGE_OWNED hands them to the icon, which frees
  // them with the matching call.
  FXMALLOC(&pixels, FXColor, ICON_SIZE * ICON_SIZE);
  for (FXint y = 0; y < ICON_SIZE; ++y)
    for (FXint x = 0; x < ICON_SIZE; ++x)
      pixels[y * ICON_SIZE + x] = mark == TEXTURE_MARK    ? texturePixel(x, y)
                                  : mark == MATERIAL_MARK ? materialPixel(x, y)
                                                          : otherPixel(x, y);
  return new FXIcon(app, pixels, CLEAR, IMAGE_OWNED | IMAGE_ALPHACOLOR, ICON_SIZE, ICON_SIZE);
}
