#include "views/TransformHandles.h"

#include <algorithm>
#include <osg/Geometry>
#include <osg/MatrixTransform>
#include <osg/Program>
#include <osg/PositionAttitudeTransform>
#include <osgManipulator/RotateSphereDragger>
#include <osgManipulator/ScaleAxisDragger>
#include <osgManipulator/TrackballDragger>
#include <osgManipulator/Translate2DDragger>
#include <osgManipulator/TranslateAxisDragger>
#include <osgUtil/IntersectionVisitor>
#include <osgUtil/LineSegmentIntersector>
#include <osgViewer/View>

namespace {

// The length of the handles' axes on screen.
const double HANDLE_PIXELS = 110.0;

// Where the squares that move in a plane stand along their two axes, and
// their size, as parts of an axis's length.
const float PLANE_SQUARE_FROM = 0.25f;
const float PLANE_SQUARE_SIZE = 0.15f;

// The draggers colour their parts by material, for a lit scene; lit, half
// of each ring would be dark. The handles show their colours flat.
const char* const FLAT_VERTEX_SHADER =
    "void main() { gl_Position = ftransform(); }\n";
const char* const FLAT_FRAGMENT_SHADER =
    "void main() { gl_FragColor = vec4(gl_FrontMaterial.diffuse.rgb, 1.0); }\n";

osg::Program* flatColors() {
  osg::Program* program = new osg::Program;
  program->addShader(new osg::Shader(osg::Shader::VERTEX, FLAT_VERTEX_SHADER));
  program->addShader(new osg::Shader(osg::Shader::FRAGMENT, FLAT_FRAGMENT_SHADER));
  return program;
}

// The point of its children's space that a transform turns and scales
// about: a position-attitude transform's pivot, else the origin.
osg::Vec3d pivotOf(const osg::Transform& transform) {
  const osg::PositionAttitudeTransform* pat = transform.asPositionAttitudeTransform();
  return pat ? pat->getPivotPoint() : osg::Vec3d();
}

// The object when it is a transform that has handles, one of the two
// kinds below a parent; NULL otherwise.
osg::Transform* handledTransformOf(osg::Object* object, const osg::NodePath& ancestors) {
  osg::Transform* transform = dynamic_cast<osg::Transform*>(object);
  const bool handled = transform && !ancestors.empty() &&
                       (transform->asPositionAttitudeTransform() || transform->asMatrixTransform());
  return handled ? transform : NULL;
}

// The nodes of the path, each a parent of the next and the last of the
// transform; false when one has gone or left the next.
bool currentPathOf(const std::vector<osg::observer_ptr<osg::Node> >& path, const osg::Transform* transform,
                   osg::NodePath& nodes) {
  osg::ref_ptr<osg::Node> node;
  for (const osg::observer_ptr<osg::Node>& step : path) {
    if (!step.lock(node)) return false;
    nodes.push_back(node.get());
  }
  if (nodes.empty() || !transform) return false;
  for (size_t i = 0; i < nodes.size(); ++i) {
    const osg::Node* child = i + 1 < nodes.size() ? nodes[i + 1] : transform;
    const osg::Node::ParentList& parents = child->getParents();
    if (std::find(parents.begin(), parents.end(), nodes[i]) == parents.end()) return false;
  }
  return true;
}

// The world length of one pixel of the viewport at a distance from the eye.
double worldPerPixel(const osg::Camera& camera, double distance) {
  const osg::Matrixd& projection = camera.getProjectionMatrix();
  const double height = camera.getViewport() ? camera.getViewport()->height() : 0.0;
  if (height <= 0.0 || projection(1, 1) == 0.0) return 0.0;
  const bool perspective = projection(2, 3) != 0.0;
  return (perspective ? 2.0 * distance : 2.0) / (projection(1, 1) * height);
}

// Each frame, before the view draws them, its handles go where the
// transform is, at the size that keeps their length on screen; with
// nothing to show, the view draws none.
class HandlesPlacement : public osg::NodeCallback {
private:
  osg::observer_ptr<TransformHandles> handles;
public:
  explicit HandlesPlacement(TransformHandles* shared) : handles(shared) {}

  virtual void operator()(osg::Node* node, osg::NodeVisitor* nv) {
    osg::ref_ptr<TransformHandles> shared;
    osg::Matrixd frame;
    osg::Camera* overlay = node->asCamera();
    if (!handles.lock(shared) || !shared->frameInWorld(frame) || overlay->getNumChildren() == 0 ||
        overlay->getNumParents() == 0)
      return;
    const osg::Camera* viewCamera = overlay->getParent(0)->asCamera();
    osgManipulator::Dragger* dragger = dynamic_cast<osgManipulator::Dragger*>(overlay->getChild(0));
    if (!viewCamera || !dragger) return;
    const osg::Vec3d eye = osg::Matrixd::inverse(viewCamera->getViewMatrix()).getTrans();
    const double size = HANDLE_PIXELS * worldPerPixel(*viewCamera, (frame.getTrans() - eye).length());
    if (size > 0.0) dragger->setMatrix(osg::Matrixd::scale(size, size, size) * frame);
    traverse(node, nv);
  }
};

bool isOverlay(osg::Node* node) {
  return node->asCamera() && dynamic_cast<HandlesPlacement*>(node->getCullCallback());
}

// Every simple dragger of the handles snaps: a composite's motion comes
// from the one of its parts that is dragged.
void addSnap(osgManipulator::Dragger& dragger, HandleSnap* snap) {
  osgManipulator::CompositeDragger* composite = dragger.getComposite();
  if (!composite) {
    dragger.addConstraint(snap);
    return;
  }
  for (unsigned int i = 0; i < composite->getNumDraggers(); ++i) addSnap(*composite->getDragger(i), snap);
}

// The trackball's free turn takes a press anywhere inside its rings,
// which would leave no way to turn the camera or pick over the object:
// only the rings turn it.
void keepRingsOnly(osgManipulator::TrackballDragger& trackball) {
  for (unsigned int i = trackball.getNumDraggers(); i-- > 0;) {
    osgManipulator::Dragger* part = trackball.getDragger(i);
    if (!dynamic_cast<osgManipulator::RotateSphereDragger*>(part)) continue;
    trackball.removeChild(part);
    trackball.removeDragger(part);
  }
}

// A square in each plane of two axes, between them near the centre, in
// the colour of the third axis: it moves the transform in that plane.
void addPlaneSquares(osgManipulator::CompositeDragger& arrows) {
  const osg::Vec3 normals[] = {osg::X_AXIS, osg::Y_AXIS, osg::Z_AXIS};
  for (int axis = 0; axis < 3; ++axis) {
    const osg::Vec3 u = normals[(axis + 1) % 3], v = normals[(axis + 2) % 3];
    osg::ref_ptr<osg::Vec3Array> corners = new osg::Vec3Array;
    for (const osg::Vec2& corner : {osg::Vec2(0, 0), osg::Vec2(1, 0), osg::Vec2(1, 1), osg::Vec2(0, 1)})
      corners->push_back(u * (PLANE_SQUARE_FROM + corner.x() * PLANE_SQUARE_SIZE) +
                         v * (PLANE_SQUARE_FROM + corner.y() * PLANE_SQUARE_SIZE));
    osg::ref_ptr<osg::Geometry> square = new osg::Geometry;
    square->setVertexArray(corners.get());
    square->addPrimitiveSet(new osg::DrawArrays(GL_QUADS, 0, 4));
    osg::ref_ptr<osg::Geode> holder = new osg::Geode;
    holder->addDrawable(square.get());
    osg::ref_ptr<osgManipulator::Translate2DDragger> plane =
        new osgManipulator::Translate2DDragger(osg::Plane(normals[axis], 0.0));
    plane->addChild(holder.get());
    osg::Vec4 color(0.0f, 0.0f, 0.0f, 1.0f);
    color[axis] = 1.0f;
    plane->setColor(color);
    arrows.addChild(plane.get());
    arrows.addDragger(plane.get());
  }
  arrows.setParentDragger(arrows.getParentDragger());
}

}

TransformHandles::TransformHandles(SceneDocument* document)
    : mover(new TransformDragCallback(document)), snap(new HandleSnap), mode(MOVE) {}

TransformHandles::~TransformHandles() {}

osg::ref_ptr<osgManipulator::Dragger> TransformHandles::makeDragger() const {
  osg::ref_ptr<osgManipulator::Dragger> dragger;
  if (mode == MOVE) {
    osg::ref_ptr<osgManipulator::TranslateAxisDragger> arrows = new osgManipulator::TranslateAxisDragger;
    arrows->setupDefaultGeometry();
    addPlaneSquares(*arrows);
    dragger = arrows;
  } else if (mode == ROTATE) {
    osg::ref_ptr<osgManipulator::TrackballDragger> rings = new osgManipulator::TrackballDragger;
    rings->setupDefaultGeometry();
    keepRingsOnly(*rings);
    dragger = rings;
  } else {
    osg::ref_ptr<osgManipulator::ScaleAxisDragger> boxes = new osgManipulator::ScaleAxisDragger;
    boxes->setupDefaultGeometry();
    dragger = boxes;
  }
  dragger->addDraggerCallback(mover.get());
  addSnap(*dragger, snap.get());
  return dragger;
}

// The handles' camera draws after the view's and clears only the depth:
// the handles stand over the scene and hide one another where they cross.
void TransformHandles::attachTo(osgViewer::View& view) {
  osg::Camera* camera = view.getCamera();
  for (unsigned int i = 0; i < camera->getNumChildren(); ++i)
    if (isOverlay(camera->getChild(i))) return;
  osg::ref_ptr<osg::Camera> overlay = new osg::Camera;
  overlay->setReferenceFrame(osg::Transform::RELATIVE_RF);
  overlay->setRenderOrder(osg::Camera::POST_RENDER);
  overlay->setClearMask(GL_DEPTH_BUFFER_BIT);
  overlay->setAllowEventFocus(false);
  overlay->setCullingActive(false);
  overlay->getOrCreateStateSet()->setAttributeAndModes(flatColors(), osg::StateAttribute::ON | osg::StateAttribute::PROTECTED);
  overlay->setCullCallback(new HandlesPlacement(this));
  overlay->addChild(makeDragger().get());
  camera->addChild(overlay.get());
  overlays.push_back(overlay.get());
}

void TransformHandles::show(osg::Object* object, const osg::NodePath& ancestors) {
  target = handledTransformOf(object, ancestors);
  path.assign(ancestors.begin(), ancestors.end());
}

void TransformHandles::moveAlso(const std::vector<Companion>& companions) {
  followers.clear();
  for (const Companion& companion : companions)
    if (osg::Transform* transform = handledTransformOf(companion.object, companion.ancestors))
      followers.push_back(Follower{transform, std::vector<osg::observer_ptr<osg::Node> >(companion.ancestors.begin(),
                                                                                        companion.ancestors.end())});
}

void TransformHandles::setMode(Mode shown) {
  if (shown == mode || isDragging()) return;
  mode = shown;
  for (const osg::observer_ptr<osg::Camera>& held : overlays) {
    osg::ref_ptr<osg::Camera> overlay;
    if (!held.lock(overlay)) continue;
    overlay->removeChildren(0, overlay->getNumChildren());
    overlay->addChild(makeDragger().get());
  }
}

bool TransformHandles::currentPath(osg::NodePath& nodes) const {
  return currentPathOf(path, target.get(), nodes);
}

// The shown transform first, then each follower that is still where it was
// chosen and neither below nor above a transform taken before it: one
// moved with another would move twice.
std::vector<TransformDragCallback::Target> TransformHandles::draggedTargets() const {
  std::vector<TransformDragCallback::Target> targets;
  std::vector<osg::NodePath> ways;
  osg::NodePath nodes;
  if (!currentPath(nodes)) return targets;
  targets.push_back(TransformDragCallback::Target{target.get(), osg::computeLocalToWorld(nodes)});
  ways.push_back(nodes);
  ways.back().push_back(target.get());
  for (const Follower& follower : followers) {
    osg::NodePath way;
    if (!currentPathOf(follower.path, follower.transform.get(), way)) continue;
    way.push_back(follower.transform.get());
    const bool nested = std::any_of(ways.begin(), ways.end(), [&way](const osg::NodePath& taken) {
      return std::find(way.begin(), way.end(), taken.back()) != way.end() ||
             std::find(taken.begin(), taken.end(), way.back()) != taken.end();
    });
    if (nested) continue;
    ways.push_back(way);
    targets.push_back(TransformDragCallback::Target{follower.transform.get(),
                                                    osg::computeLocalToWorld(osg::NodePath(way.begin(), way.end() - 1))});
  }
  return targets;
}

bool TransformHandles::frameInWorld(osg::Matrixd& frame) const {
  osg::NodePath nodes;
  if (!currentPath(nodes)) return false;
  const osg::Matrixd world = TransformDragCallback::matrixOf(*target) * osg::computeLocalToWorld(nodes);
  osg::Vec3d translation, scale;
  osg::Quat rotation, scaleOrientation;
  world.decompose(translation, rotation, scale, scaleOrientation);
  frame = osg::Matrixd::rotate(rotation) * osg::Matrixd::translate(pivotOf(*target) * world);
  return true;
}

// The pointer's line of sight through the depth range, in the world where
// the handles stand, meets them nearest first.
bool TransformHandles::hitHandles(osgManipulator::Dragger& dragger, const osg::Camera& camera, double x, double y) {
  if (!camera.getViewport()) return false;
  osg::Matrixd windowToWorld;
  if (!windowToWorld.invert(camera.getViewMatrix() * camera.getProjectionMatrix() *
                            camera.getViewport()->computeWindowMatrix()))
    return false;
  osg::ref_ptr<osgUtil::LineSegmentIntersector> line = new osgUtil::LineSegmentIntersector(
      osg::Vec3d(x, y, 0.0) * windowToWorld, osg::Vec3d(x, y, 1.0) * windowToWorld);
  osgUtil::IntersectionVisitor visitor(line.get());
  dragger.accept(visitor);
  pointer.reset();
  for (const osgUtil::LineSegmentIntersector::Intersection& hit : line->getIntersections())
    pointer.addIntersection(hit.nodePath, hit.getLocalIntersectPoint());
  return !pointer._hitList.empty();
}

bool TransformHandles::press(osgViewer::View& view, double x, double y, bool snapping) {
  osg::Matrixd frame;
  if (isDragging() || !frameInWorld(frame)) return false;
  osg::Camera* camera = view.getCamera();
  osgManipulator::Dragger* dragger = NULL;
  for (unsigned int i = 0; i < camera->getNumChildren() && !dragger; ++i)
    if (isOverlay(camera->getChild(i)) && camera->getChild(i)->asCamera()->getNumChildren() != 0)
      dragger = dynamic_cast<osgManipulator::Dragger*>(camera->getChild(i)->asCamera()->getChild(0));
  if (!dragger || !hitHandles(*dragger, *camera, x, y)) return false;
  mover->setTargets(draggedTargets());
  dragged = dragger;
  dragView = &view;
  if (sendToDragged(osgGA::GUIEventAdapter::PUSH, x, y, snapping)) {
    dragger->setDraggerActive(true);
    return true;
  }
  dragged = NULL;
  pointer.reset();
  return false;
}

void TransformHandles::drag(double x, double y, bool snapping) {
  if (isDragging()) sendToDragged(osgGA::GUIEventAdapter::DRAG, x, y, snapping);
}

void TransformHandles::release(double x, double y, bool snapping) {
  if (!isDragging()) return;
  sendToDragged(osgGA::GUIEventAdapter::RELEASE, x, y, snapping);
  dragged->setDraggerActive(false);
  dragged = NULL;
  pointer.reset();
}

// The dragger sees the pointer as the library's event handling would show
// it: the press's hits, the view's camera and the point.
bool TransformHandles::sendToDragged(int eventType, double x, double y, bool snapping) {
  osg::ref_ptr<osgViewer::View> view;
  if (!dragView.lock(view)) return false;
  snap->setActive(snapping);
  pointer._hitIter = pointer._hitList.begin();
  pointer.setCamera(view->getCamera());
  pointer.setMousePosition(x, y);
  osg::ref_ptr<osgGA::GUIEventAdapter> event = new osgGA::GUIEventAdapter;
  event->setEventType(static_cast<osgGA::GUIEventAdapter::EventType>(eventType));
  event->setButton(osgGA::GUIEventAdapter::LEFT_MOUSE_BUTTON);
  event->setButtonMask(eventType == osgGA::GUIEventAdapter::RELEASE ? 0 : osgGA::GUIEventAdapter::LEFT_MOUSE_BUTTON);
  event->setX(x);
  event->setY(y);
  event->setModKeyMask(snapping ? osgGA::GUIEventAdapter::MODKEY_CTRL : 0);
  return dragged->handle(pointer, *event, *view);
}
