/*
 * Builds a fresh, unattached scene node for a requested kind, and supplies the texts that go with
 * it. A request first splits by kind: plain nodes are made directly, while shapes and labels
 * become a drawable wrapped in a geode and a transform. The outermost node gets its name last, in
 * one place for both paths. Texts come from a table indexed by the enum's value, so the two must
 * stay in the same order.
 */
#include "editing/NewObjects.h"

#include <osg/Camera>
#include <osg/Geode>
#include <osg/Geometry>
#include <osg/LOD>
#include <osg/LightSource>
#include <osg/MatrixTransform>
#include <osg/PositionAttitudeTransform>
#include <osg/ShapeDrawable>
#include <osg/Switch>
#include <osgText/Text>

namespace {

struct Kind {
  const char* name;
  const char* action;
};

// Rows follow the order of NewObject, whose value is the index: NewObject::Text is 10 and finds
// "Label". A new enumerator needs its row at the same position. A row too few still compiles and
// leaves null pointers at the end of the table.
const Kind KINDS[NEW_OBJECT_KINDS] = {
    {"Box", "Create Box"},
    {"Sphere", "Create Sphere"},
    {"Cylinder", "Create Cylinder"},
    {"Cone", "Create Cone"},
    {"Plane", "Create Plane"},
    {"Light", "Create Light"},
    {"LOD", "Create LOD"},
    {"Switch", "Create Switch"},
    {"MatrixTransform", "Create MatrixTransform"},
    {"PositionAttitudeTransform", "Create PositionAttitudeTransform"},
    {"Label", "Create Label"},
    {"Camera", "Create Camera"},
};

// The library draws a shape drawable from its shape each time; a plain
// copy of what it built is geometry that the vertex table can edit.
osg::ref_ptr<osg::Geometry> geometryOf(osg::Shape* shape) {
  osg::ref_ptr<osg::ShapeDrawable> drawn = new osg::ShapeDrawable(shape);
  drawn->build();
  // The deep copy gives the result arrays and primitive sets of its own instead of sharing those
  // of the temporary drawable.
  osg::ref_ptr<osg::Geometry> geometry =
      new osg::Geometry(*drawn, osg::CopyOp::DEEP_COPY_ARRAYS | osg::CopyOp::DEEP_COPY_PRIMITIVES);
  // The copy still refers to the shape it was built from; dropping it leaves the vertex arrays as
  // the only description of the form.
  geometry->setShape(NULL);
  return geometry;
}

osg::ref_ptr<osg::Geometry> makePlane() {
  osg::ref_ptr<osg::Geometry> plane = new osg::Geometry;
  // The corners run counter-clockwise seen from +Z, so the front face agrees with the normal
  // below. Reversing the order would turn the front towards -Z.
  osg::ref_ptr<osg::Vec3Array> corners = new osg::Vec3Array;
  corners->push_back(osg::Vec3(-0.5f, -0.5f, 0.0f));
  corners->push_back(osg::Vec3(0.5f, -0.5f, 0.0f));
  corners->push_back(osg::Vec3(0.5f, 0.5f, 0.0f));
  corners->push_back(osg::Vec3(-0.5f, 0.5f, 0.0f));
  plane->setVertexArray(corners.get());
  osg::ref_ptr<osg::Vec3Array> normal = new osg::Vec3Array;
  normal->push_back(osg::Vec3(0.0f, 0.0f, 1.0f));
  // One normal serves all four corners, which is why the binding is overall and not per vertex.
  plane->setNormalArray(normal.get(), osg::Array::BIND_OVERALL);
  plane->addPrimitiveSet(new osg::DrawArrays(GL_QUADS, 0, 4));
  return plane;
}

// Sizes are chosen to span one unit around the origin: a radius of 0.5 gives a diameter of 1,
// beside a height of 1. The default branch makes the label, since makeNode has already taken the
// kinds without a drawable.
osg::ref_ptr<osg::Drawable> drawableOf(NewObject kind) {
  switch (kind) {
    case NewObject::Box: return geometryOf(new osg::Box(osg::Vec3(), 1.0f));
    case NewObject::Sphere: return geometryOf(new osg::Sphere(osg::Vec3(), 0.5f));
    case NewObject::Cylinder: return geometryOf(new osg::Cylinder(osg::Vec3(), 0.5f, 1.0f));
    case NewObject::Cone: return geometryOf(new osg::Cone(osg::Vec3(), 0.5f, 1.0f));
    case NewObject::Plane: return makePlane();
    default: {
      osg::ref_ptr<osgText::Text> label = new osgText::Text;
      label->setText("Label");
      label->setCharacterSize(0.5f);
      label->setAlignment(osgText::Text::CENTER_CENTER);
      return label;
    }
  }
}

// A shape or a label: its drawable in a geode below a transform of its name.
osg::ref_ptr<osg::Node> placed(NewObject kind) {
  osg::ref_ptr<osg::Drawable> drawable = drawableOf(kind);
  drawable->setName(newObjectName(kind));
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  geode->setName(newObjectName(kind));
  geode->addDrawable(drawable.get());
  osg::ref_ptr<osg::PositionAttitudeTransform> transform = new osg::PositionAttitudeTransform;
  transform->addChild(geode.get());
  return transform;
}

osg::ref_ptr<osg::Node> makeLight() {
  osg::ref_ptr<osg::LightSource> source = new osg::LightSource;
  // Number 1 keeps this light apart from GL_LIGHT0, which a viewer's own headlight normally uses.
  osg::ref_ptr<osg::Light> light = new osg::Light(1);
  // With a fourth component of 0 this is a direction, not a point: the light comes from +Z,
  // however far away the object is.
  light->setPosition(osg::Vec4(0.0f, 0.0f, 1.0f, 0.0f));
  source->setLight(light.get());
  return source;
}

// The relative frame combines the camera's matrices with those above it, nested rendering draws it
// in the course of the surrounding view, and a clear mask of 0 keeps the colour and depth already
// there.
osg::ref_ptr<osg::Node> makeCamera() {
  osg::ref_ptr<osg::Camera> camera = new osg::Camera;
  camera->setReferenceFrame(osg::Transform::RELATIVE_RF);
  camera->setRenderOrder(osg::Camera::NESTED_RENDER);
  camera->setClearMask(0);
  return camera;
}

osg::ref_ptr<osg::Node> makeNode(NewObject kind) {
  switch (kind) {
    case NewObject::Light: return makeLight();
    case NewObject::Lod: return new osg::LOD;
    case NewObject::Switch: return new osg::Switch;
    case NewObject::MatrixTransform: return new osg::MatrixTransform;
    case NewObject::PositionAttitudeTransform: return new osg::PositionAttitudeTransform;
    case NewObject::Camera: return makeCamera();
    default: return placed(kind);
  }
}

}

const char* newObjectName(NewObject kind) {
  return KINDS[static_cast<int>(kind)].name;
}

const char* newObjectAction(NewObject kind) {
  return KINDS[static_cast<int>(kind)].action;
}

// Names the top node only; placed has named the geode and drawable, so all three levels of a box
// are called "Box".
osg::ref_ptr<osg::Node> makeNewObject(NewObject kind) {
  osg::ref_ptr<osg::Node> node = makeNode(kind);
  node->setName(newObjectName(kind));
  return node;
}
