#ifndef APPLIEDLOOK_H
#define APPLIEDLOOK_H

#include <osg/Material>
#include <osg/StateAttribute>
#include <osg/ref_ptr>

namespace osg {
class StateSet;
}

/// What the check needs to know of the state that applies to an object:
/// whether it is lit, whether its normals are made unit length again after
/// its transforms, and with which material. The views light the scene with
/// their headlight, normalize normals and use the library's default
/// material until a state set on the path says otherwise; a value marked
/// override holds below unless a lower one is protected, as the renderer
/// accumulates them.
struct AppliedLook {
  struct Mode {
    bool on;
    bool overridden;  // an override above holds the value
  };
  Mode                              lit;         // GL_LIGHTING
  Mode                              normalized;  // GL_NORMALIZE
  Mode                              rescaled;    // GL_RESCALE_NORMAL
  osg::ref_ptr<const osg::Material> material;    // the material that applies, NULL for the default
  bool                              materialOverridden;

  /// What the views apply with no state set of the scene.
  static AppliedLook ofTheViews();

  /// What applies below an object with this state set (NULL: none).
  AppliedLook below(const osg::StateSet* stateSet) const;

  /// Whether lit normals keep their length through a scaling transform.
  bool keepsNormalsUnit() const { return normalized.on || rescaled.on; }
};

#endif
