/*
 * Carries the lighting state down the scene graph one object at a time. A walk starts from
 * ofTheViews and calls below with an object's state set; the result applies to that object and is
 * the starting point for its children. Since below returns a new value, siblings start from the
 * same one.
 */
#include "problems/AppliedLook.h"

#include <osg/StateSet>

namespace {

AppliedLook::Mode modeBelow(const AppliedLook::Mode& above, const osg::StateSet& stateSet, GLenum mode) {
  // getMode answers INHERIT for a mode the set leaves out. With {true, true} above, a plain OFF is
  // ignored, while OFF with PROTECTED gives {false, false}.
  const osg::StateAttribute::GLModeValue value = stateSet.getMode(mode);
  if (value == osg::StateAttribute::INHERIT || (above.overridden && !(value & osg::StateAttribute::PROTECTED)))
    return above;
  return AppliedLook::Mode{(value & osg::StateAttribute::ON) != 0, (value & osg::StateAttribute::OVERRIDE) != 0};
}

}

AppliedLook AppliedLook::ofTheViews() {
  AppliedLook look;
  look.lit = Mode{true, false};
  look.normalized = Mode{true, false};
  look.rescaled = Mode{false, false};
  look.materialOverridden = false;
  return look;
}

AppliedLook AppliedLook::below(const osg::StateSet* stateSet) const {
  AppliedLook next = *this;
  if (!stateSet) return next;
  next.lit = modeBelow(lit, *stateSet, GL_LIGHTING);
  next.normalized = modeBelow(normalized, *stateSet, GL_NORMALIZE);
  next.rescaled = modeBelow(rescaled, *stateSet, GL_RESCALE_NORMAL);
  const osg::StateSet::RefAttributePair* material = stateSet->getAttributePair(osg::StateAttribute::MATERIAL);
  if (material && (!materialOverridden || (material->second & osg::StateAttribute::PROTECTED))) {
    next.material = static_cast<const osg::Material*>(material->first.get());
    next.materialOverridden = (material->second & osg::StateAttribute::OVERRIDE) != 0;
  }
  return next;
}
