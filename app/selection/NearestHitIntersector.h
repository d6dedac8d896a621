#ifndef NEARESTHITINTERSECTOR_H
#define NEARESTHITINTERSECTOR_H

#include <osgUtil/LineSegmentIntersector>

/// A line-segment intersector that keeps only the nearest hit, and finds
/// it with less work than the library's own LIMIT_NEAREST.
///
/// The library tests every drawable whose box the segment crosses and
/// keeps every hit it finds, even in a scene where thousands of copies of
/// one object sit in the same place. Here a drawable whose box begins no
/// nearer than the nearest hit so far is not tested at all, and a node
/// with nothing under it (no bound) is not entered, so that an empty
/// transform costs no matrix inversion. The result is the library's: the
/// nearest hit, and of hits at the same distance the one found first.
///
/// A search may be limited to the first so many drawables that the
/// segment reaches, in the order the scene lists them, as a frame that
/// draws part of a costly scene draws the first so many: the pick then
/// costs no more than that frame, however many paths the scene has.
class NearestHitIntersector : public osgUtil::LineSegmentIntersector {
  NearestHitIntersector* top;  // the intersector the search began with, which counts for every clone
  unsigned int limit;          // drawables that the search may look at
  unsigned int reached;        // ... that it has looked at, in the top one
public:
  /// A segment in the model coordinates of the node the visitor starts at.
  NearestHitIntersector(const osg::Vec3d& start, const osg::Vec3d& end);

  /// Look at no more than this many drawables; no limit at first.
  void setDrawableLimit(unsigned int most) { limit = most; }

  /// The drawables looked at so far.
  unsigned int getDrawablesReached() const { return top->reached; }

  osgUtil::Intersector* clone(osgUtil::IntersectionVisitor& visitor) override;
  bool enter(const osg::Node& node) override;
  void intersect(osgUtil::IntersectionVisitor& visitor, osg::Drawable* drawable) override;
private:
  bool beginsBehindNearestHit(const osg::BoundingBox& box);
};

#endif
