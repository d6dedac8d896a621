/*
 * Redirects a rig geometry to its source; a rig without one, or null, comes back unchanged.
 */
#include "tree/DrawnPrimitiveSets.h"

#include <osgAnimation/RigGeometry>

osg::Geometry* drawnPrimitiveSetsOwner(osg::Geometry* geometry) {
  osgAnimation::RigGeometry* rig = dynamic_cast<osgAnimation::RigGeometry*>(geometry);
  return rig && rig->getSourceGeometry() ? rig->getSourceGeometry() : geometry;
}
