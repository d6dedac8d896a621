#include "selection/ScenePicker.h"
#include "selection/NearestHitIntersector.h"

#include <osg/Camera>
#include <osgUtil/IntersectionVisitor>
#include <osgViewer/CompositeViewer>

namespace {

bool holds(const osg::Viewport& viewport, double x, double y) {
  return x >= viewport.x() && x < viewport.x() + viewport.width() && y >= viewport.y() &&
         y < viewport.y() + viewport.height();
}

}

osgViewer::View* viewAt(osgViewer::CompositeViewer& canvas, double x, double y) {
  for (unsigned int i = canvas.getNumViews(); i-- > 0;) {
    osgViewer::View* view = canvas.getView(i);
    const osg::Viewport* viewport = view->getCamera() ? view->getCamera()->getViewport() : NULL;
    if (viewport && holds(*viewport, x, y)) return view;
  }
  return NULL;
}

// The pointer's line of sight through the depth range is taken back to
// the scene's own coordinates, where the visitor starts: the hit's path
// then begins at the scene's top node.
bool pickDrawable(const osg::Camera& camera, osg::Node& scene, double x, double y, PickedDrawable& picked,
                  unsigned int drawableLimit) {
  const osg::Viewport* viewport = camera.getViewport();
  if (!viewport) return false;
  osg::Matrixd windowToScene;
  if (!windowToScene.invert(camera.getViewMatrix() * camera.getProjectionMatrix() * viewport->computeWindowMatrix()))
    return false;
  osg::ref_ptr<NearestHitIntersector> intersector =
      new NearestHitIntersector(osg::Vec3d(x, y, 0.0) * windowToScene, osg::Vec3d(x, y, 1.0) * windowToScene);
  intersector->setDrawableLimit(drawableLimit);
  osgUtil::IntersectionVisitor visitor(intersector.get());
  scene.accept(visitor);
  if (!intersector->containsIntersections()) return false;
  const osgUtil::LineSegmentIntersector::Intersection& nearest = intersector->getFirstIntersection();
  picked.drawable = nearest.drawable;
  picked.path = nearest.nodePath;
  // The library lists the drawable itself as the last node of the path.
  if (!picked.path.empty() && picked.path.back() == nearest.drawable.get()) picked.path.pop_back();
  return picked.drawable.valid();
}
