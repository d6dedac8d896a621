#ifndef GEOMETRYCHECK_H
#define GEOMETRYCHECK_H

#include <vector>

#include "problems/AppliedLook.h"
#include "problems/Problem.h"

namespace osg {
class Geometry;
}

/// What is wrong with one geometry drawn with a look: primitive sets it
/// cannot draw, arrays too short for their binding, values that are not
/// numbers, missing normals where it is lit, a material colour that its
/// vertex colours hide, and no primitives at all. It reads the arrays
/// only within the sizes they give.
void checkGeometry(osg::Geometry& geometry, const AppliedLook& look, std::vector<Problem>& found);

#endif
