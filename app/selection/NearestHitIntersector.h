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
class NearestHitIntersector : public osgUtil::LineSegmentIntersector {
public:
  /// A segment in the model coordinates of the node the visitor starts at.
  NearestHitIntersector(const osg::Vec3d& start, const osg::Vec3d& end);

  osgUtil::Intersector* clone(osgUtil::IntersectionVisitor& visitor) override;
  bool enter(const osg::Node& node) override;
  void intersect(osgUtil::IntersectionVisitor& visitor, osg::Drawable* drawable) override;
private:
  bool beginsBehindNearestHit(const osg::BoundingBox& box);
};

#endif
