#include "selection/NearestHitIntersector.h"

#include <algorithm>
#include <climits>
#include <osgUtil/IntersectionVisitor>

namespace {

// Two hits whose distances along the segment differ by less than this
// share a place: the numbers of a box and of a triangle in it reach the
// same point by different roundings. It is far finer than a float vertex.
const double SAME_PLACE = 1e-12;

// Where the segment from start to end enters the box, as a fraction of
// its length; false when it misses the box.
bool entryRatio(const osg::Vec3d& start, const osg::Vec3d& end, const osg::BoundingBox& box, double& entry) {
  double first = 0.0, last = 1.0;
  for (int axis = 0; axis < 3; ++axis) {
    const double from = start[axis], step = end[axis] - start[axis];
    const double low = box._min[axis], high = box._max[axis];
    if (step == 0.0) {
      if (from < low || from > high) return false;
      continue;
    }
    double near = (low - from) / step, far = (high - from) / step;
    if (near > far) std::swap(near, far);
    first = std::max(first, near);
    last = std::min(last, far);
    if (first > last) return false;
  }
  entry = first;
  return true;
}

}

NearestHitIntersector::NearestHitIntersector(const osg::Vec3d& start, const osg::Vec3d& end)
    : osgUtil::LineSegmentIntersector(MODEL, start, end), top(this), limit(UINT_MAX), reached(0) {
  setIntersectionLimit(LIMIT_NEAREST);
}

// As the library clones its own intersector below a transform, with the
// segment taken into the transform's coordinates: fractions along it stay
// the same, so the hits of every clone compare with each other.
osgUtil::Intersector* NearestHitIntersector::clone(osgUtil::IntersectionVisitor& visitor) {
  const osg::Matrix toLocal = getTransformation(visitor, MODEL);
  osg::ref_ptr<NearestHitIntersector> local = new NearestHitIntersector(_start * toLocal, _end * toLocal);
  local->_parent = this;
  local->top = top;
  local->limit = limit;
  local->setPrecisionHint(getPrecisionHint());
  return local.release();
}

// The library enters every node without a bound, as if it were one whose
// bound is yet to come. Where the node has not switched its culling off,
// that means it has nothing under it to hit.
bool NearestHitIntersector::enter(const osg::Node& node) {
  if (top->reached >= limit) return false;
  const bool empty =
      node.getCullingActive() && node.getNumChildrenWithCullingDisabled() == 0 && !node.getBound().valid();
  return !empty && osgUtil::LineSegmentIntersector::enter(node);
}

void NearestHitIntersector::intersect(osgUtil::IntersectionVisitor& visitor, osg::Drawable* drawable) {
  ++top->reached;
  if (drawable->isCullingActive() && beginsBehindNearestHit(drawable->getBoundingBox())) return;
  osgUtil::LineSegmentIntersector::intersect(visitor, drawable);
}

// A drawable that the segment enters no nearer than the nearest hit can
// only add hits that come after it.
bool NearestHitIntersector::beginsBehindNearestHit(const osg::BoundingBox& box) {
  const Intersections& hits = getIntersections();
  double entry = 0.0;
  if (!box.valid() || !entryRatio(_start, _end, box, entry)) return false;
  return !hits.empty() && entry >= hits.begin()->ratio - SAME_PLACE;
}
