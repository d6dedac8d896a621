#ifndef NEWOBJECTS_H
#define NEWOBJECTS_H

#include <osg/Node>
#include <osg/ref_ptr>

/// What the Create menu makes, in the menu's order.
enum class NewObject {
  Box, Sphere, Cylinder, Cone, Plane,
  Light, Lod, Switch, MatrixTransform, PositionAttitudeTransform, Text, Camera
};

/// How many kinds the Create menu offers.
const int NEW_OBJECT_KINDS = static_cast<int>(NewObject::Camera) + 1;

/// The kind's name as the menu and the new node show it: "Box", "Light"...
const char* newObjectName(NewObject kind);

/// The step's name: "Create Box".
const char* newObjectAction(NewObject kind);

/// A new object of the kind, named after it, one unit across where it has
/// a size. The shapes and the text are geometry (with normals, as a light
/// needs) under a position-attitude transform, so that they come with
/// handles; a camera draws into the view it is seen in, without clearing it.
osg::ref_ptr<osg::Node> makeNewObject(NewObject kind);

#endif
