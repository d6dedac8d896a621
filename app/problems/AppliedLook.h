#ifndef APPLIEDLOOK_H
#define APPLIEDLOOK_H

#include <osg/Material>
#include <osg/ref_ptr>

namespace osg {
class StateSet;
}

/// What the check needs to know of the state that applies to an object:
/// whether it is lit, and with which material. The views light the scene
/// with their headlight and the library's default material until a state
/// set on the path says otherwise; a value marked override holds below
/// unless a lower one is protected, as the renderer accumulates them.
struct AppliedLook {
  bool                               lit;               // GL_LIGHTING applies
  bool                               litOverridden;     // and an override above holds it
  osg::ref_ptr<const osg::Material>  material;          // the material that applies, NULL for the default
  bool                               materialOverridden;

  /// What the views apply with no state set of the scene.
  static AppliedLook ofTheViews();

  /// What applies below an object with this state set (NULL: none).
  AppliedLook below(const osg::StateSet* stateSet) const;
};

#endif
