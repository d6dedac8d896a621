#ifndef TESTS_REPARENTERRORS_H
#define TESTS_REPARENTERRORS_H

// The texts of the error box that refuses a drop in the scene tree, as the
// user reads them (the trailing spaces included).
const char* const GEOMETRY_HAS_NO_CHILDREN = "The Geometry Node object type can not be a parent to another Node.  ";
const char* const GEODE_HOLDS_GEOMETRY_ONLY = "The Geode object type can only be a parent to a Geometry Node.  ";
const char* const GEOMETRY_BELONGS_IN_GEODE = "The Geometry Node object type can only be a child of a Geode object.  ";
const char* const DRAWABLE_BELONGS_IN_GEODE = "The Drawable object type can only be a child of a Geode object.  ";
const char* const DRAGGED_NOT_SUPPORTED = "The dragged object type is not supported by the reparenting operation.  ";
const char* const PARENT_NOT_SUPPORTED =
    "The Node type for the newly selected parent is not supported by the reparenting operation.  ";
const char* const NOT_BELOW_ITSELF = "An object can not be moved below itself.  ";
const char* const BONE_BELONGS_IN_CHAIN = "The Bone object type can only be a child of a Bone or a Skeleton object.  ";
const char* const SKELETON_KEEPS_ITS_PARTS =
    "Bones and rig geometries can not be moved out of the Skeleton that animates them.  ";

#endif
