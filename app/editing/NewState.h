#ifndef NEWSTATE_H
#define NEWSTATE_H

#include <osg/Image>
#include <string>

#include "document/StateAddition.h"

namespace osg {
class StateSet;
}

/// The types a uniform added by the user can have.
enum class UniformKind { Float, Int, Bool, Vec2, Vec3, Vec4 };

/// A material with the library's defaults.
StateAddition newMaterial();

/// A 2D texture of the image on unit 0, turned on there.
StateAddition newTexture(osg::Image* image);

/// Blending by the source's alpha (SRC_ALPHA, ONE_MINUS_SRC_ALPHA), turned on.
StateAddition newBlendFunction();

/// Both faces drawn as lines.
StateAddition newPolygonMode();

/// An alpha test that keeps what is more than half opaque, turned on.
StateAddition newAlphaTest();

/// A uniform of that name and kind, its values zero (false).
StateAddition newUniform(const std::string& name, UniformKind kind);

/// Why a uniform cannot be named so, or "" when it can: a name is letters,
/// digits and '_', and does not start with a digit.
std::string uniformNameRefusal(const std::string& name);

/// Why the addition cannot go into an object's own state set (NULL for an
/// object without one), or "" when it can: the state set holds an
/// attribute of the same kind on that unit, or a uniform of that name,
/// which the addition would replace.
std::string additionRefusal(const osg::StateSet* stateSet, const StateAddition& addition);

#endif
