#include "problems/AppliedLook.h"

#include <osg/StateSet>

AppliedLook AppliedLook::ofTheViews() {
  AppliedLook look;
  look.lit = true;
  look.litOverridden = false;
  look.materialOverridden = false;
  return look;
}

AppliedLook AppliedLook::below(const osg::StateSet* stateSet) const {
  AppliedLook next = *this;
  if (!stateSet) return next;
  const osg::StateAttribute::GLModeValue lighting = stateSet->getMode(GL_LIGHTING);
  if (lighting != osg::StateAttribute::INHERIT &&
      (!litOverridden || (lighting & osg::StateAttribute::PROTECTED))) {
    next.lit = (lighting & osg::StateAttribute::ON) != 0;
    next.litOverridden = (lighting & osg::StateAttribute::OVERRIDE) != 0;
  }
  const osg::StateSet::RefAttributePair* material = stateSet->getAttributePair(osg::StateAttribute::MATERIAL);
  if (material && (!materialOverridden || (material->second & osg::StateAttribute::PROTECTED))) {
    next.material = static_cast<const osg::Material*>(material->first.get());
    next.materialOverridden = (material->second & osg::StateAttribute::OVERRIDE) != 0;
  }
  return next;
}
