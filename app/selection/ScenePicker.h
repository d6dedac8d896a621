#ifndef SCENEPICKER_H
#define SCENEPICKER_H

#include <climits>
#include <osg/Drawable>
#include <osg/Node>
#include <osg/ref_ptr>

namespace osg {
class Camera;
}

namespace osgViewer {
class CompositeViewer;
class View;
}

/// The nearest drawable under a point of a view, and the path by which the
/// scene reaches it: from the scene's top node down to the drawable's
/// parent.
struct PickedDrawable {
  osg::NodePath path;
  osg::ref_ptr<osg::Drawable> drawable;
};

/// The view whose viewport holds the point (OpenGL window coordinates of
/// the canvas); where viewports overlap, the one drawn last, which is the
/// one seen. NULL when no viewport holds it.
osgViewer::View* viewAt(osgViewer::CompositeViewer& canvas, double x, double y);

/// The nearest drawable of the scene under the point, seen through the
/// camera's viewport, projection and view; false when the point shows
/// background. Only the scene is searched, whatever else the camera draws,
/// and of it no more than the first drawableLimit drawables under the point.
bool pickDrawable(const osg::Camera& camera, osg::Node& scene, double x, double y, PickedDrawable& picked,
                  unsigned int drawableLimit = UINT_MAX);

#endif
