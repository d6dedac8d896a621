#include <gtest/gtest.h>
#include <osg/Geode>
#include <osg/Geometry>
#include <osg/MatrixTransform>
#include <osgUtil/IntersectionVisitor>
#include <random>

#include "selection/NearestHitIntersector.h"

namespace {

osg::ref_ptr<osg::Geometry> triangle(const osg::Vec3& a, const osg::Vec3& b, const osg::Vec3& c) {
  osg::ref_ptr<osg::Vec3Array> vertices = new osg::Vec3Array;
  vertices->push_back(a);
  vertices->push_back(b);
  vertices->push_back(c);
  osg::ref_ptr<osg::Geometry> geometry = new osg::Geometry;
  geometry->setVertexArray(vertices.get());
  geometry->addPrimitiveSet(new osg::DrawArrays(GL_TRIANGLES, 0, 3));
  return geometry;
}

// A scene of crowds of triangles, some under transforms (nested, scaled,
// turned, some empty), some shared by several parents, some stacked in
// exactly the same place, and one crowd under a group whose culling is off.
class RandomScene {
  std::mt19937 random;
  std::uniform_real_distribution<float> coordinate;
public:
  osg::ref_ptr<osg::Group> root = new osg::Group;

  explicit RandomScene(unsigned int seed) : random(seed), coordinate(-1.0f, 1.0f) {
    osg::ref_ptr<osg::Geode> shared = crowd(4);
    for (int i = 0; i < 6; ++i) {
      osg::ref_ptr<osg::MatrixTransform> outer = turned();
      osg::ref_ptr<osg::MatrixTransform> inner = turned();
      outer->addChild(inner.get());
      outer->addChild(new osg::MatrixTransform);
      inner->addChild(crowd(5).get());
      inner->addChild(shared.get());
      root->addChild(outer.get());
    }
    const osg::Vec3 a = point(), b = point(), c = point();
    osg::ref_ptr<osg::Geometry> stacked = triangle(a, b, c);
    for (int i = 0; i < 3; ++i) {
      osg::ref_ptr<osg::Geode> copy = new osg::Geode;
      copy->addDrawable(stacked.get());
      copy->addDrawable(triangle(a, b, c).get());
      root->addChild(copy.get());
    }
    osg::ref_ptr<osg::Group> unculled = new osg::Group;
    unculled->setCullingActive(false);
    unculled->addChild(crowd(5).get());
    root->addChild(unculled.get());
  }

  osg::Vec3 point() { return osg::Vec3(coordinate(random), coordinate(random), coordinate(random)); }

  osg::ref_ptr<osg::Geode> crowd(int triangles) {
    osg::ref_ptr<osg::Geode> geode = new osg::Geode;
    for (int i = 0; i < triangles; ++i) geode->addDrawable(triangle(point(), point(), point()).get());
    return geode;
  }

  osg::ref_ptr<osg::MatrixTransform> turned() {
    const float angle = coordinate(random) * 3.0f;
    return new osg::MatrixTransform(osg::Matrix::scale(1.0f + coordinate(random) * 0.5f, 1.0f, 1.0f) *
                                    osg::Matrix::rotate(angle, point() + osg::Vec3(0, 0, 2)) *
                                    osg::Matrix::translate(point() * 0.5f));
  }
};

osgUtil::LineSegmentIntersector::Intersection nearestHit(osg::Node& scene,
                                                         osgUtil::LineSegmentIntersector* intersector) {
  osgUtil::IntersectionVisitor visitor(intersector);
  scene.accept(visitor);
  return intersector->getFirstIntersection();
}

}

// Whatever the scene, the hit is the library's own nearest one: the same
// drawable, reached by the same path, at the same place, and nothing
// where the library finds nothing.
TEST(NearestHitIntersector, FindsWhatTheLibraryFindsNearest) {
  int hits = 0;
  for (unsigned int seed = 1; seed <= 20; ++seed) {
    RandomScene scene(seed);
    std::mt19937 random(seed * 7919u);
    std::uniform_real_distribution<float> coordinate(-1.2f, 1.2f);
    for (int ray = 0; ray < 200; ++ray) {
      const osg::Vec3d start(coordinate(random), coordinate(random), 5.0);
      const osg::Vec3d end(coordinate(random), coordinate(random), -5.0);
      osg::ref_ptr<osgUtil::LineSegmentIntersector> library =
          new osgUtil::LineSegmentIntersector(osgUtil::Intersector::MODEL, start, end);
      library->setIntersectionLimit(osgUtil::Intersector::LIMIT_NEAREST);
      const osgUtil::LineSegmentIntersector::Intersection expected = nearestHit(*scene.root, library.get());
      const osgUtil::LineSegmentIntersector::Intersection found =
          nearestHit(*scene.root, new NearestHitIntersector(start, end));
      SCOPED_TRACE(testing::Message() << "seed " << seed << ", ray " << ray);
      ASSERT_EQ(expected.drawable.get(), found.drawable.get());
      if (!expected.drawable.valid()) continue;
      ++hits;
      EXPECT_EQ(expected.nodePath, found.nodePath);
      EXPECT_DOUBLE_EQ(expected.ratio, found.ratio);
      EXPECT_EQ(expected.primitiveIndex, found.primitiveIndex);
    }
  }
  // The rays must mostly hit for the comparison to say anything.
  EXPECT_GT(hits, 2000);
}

// Copies in the same place: the first one the traversal meets is the hit,
// as with the library.
TEST(NearestHitIntersector, OfCopiesInOnePlaceTheFirstMetIsTheHit) {
  osg::ref_ptr<osg::Group> scene = new osg::Group;
  for (int i = 0; i < 3; ++i) {
    osg::ref_ptr<osg::Geode> geode = new osg::Geode;
    geode->addDrawable(triangle(osg::Vec3(0, 0, 0), osg::Vec3(1, 0, 0), osg::Vec3(0, 1, 0)).get());
    scene->addChild(geode.get());
  }
  const osgUtil::LineSegmentIntersector::Intersection found = nearestHit(
      *scene, new NearestHitIntersector(osg::Vec3d(0.25, 0.25, 1.0), osg::Vec3d(0.25, 0.25, -1.0)));
  EXPECT_EQ(scene->getChild(0)->asGeode()->getDrawable(0), found.drawable.get());
  EXPECT_NEAR(0.5, found.ratio, 1e-9);
}
