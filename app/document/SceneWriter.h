#ifndef SCENEWRITER_H
#define SCENEWRITER_H

#include <functional>
#include <osg/StateAttribute>
#include <osg/Vec3>
#include <osg/Vec4>
#include <string>
#include <utility>
#include <vector>

#include "document/ChildPlace.h"
#include "document/MaterialValue.h"
#include "document/ModeValue.h"
#include "document/PropertyValue.h"
#include "document/StateAddition.h"
#include "document/TextureUnit.h"
#include "document/TransformValue.h"
#include "document/VertexRows.h"
#include "document/ViewLayout.h"

namespace osg {
class Array;
class Camera;
class Geometry;
class Image;
class Light;
class Material;
class Object;
class PrimitiveSet;
class Shader;
class StateSet;
class Switch;
class Texture;
class Transform;
}

/// What the steps of a document's history may do to the document: each
/// write changes one thing of the scene or of its views and tells whoever
/// shows the document. The document hands its writer only to the making of
/// a step that goes into its history, so that nothing else changes the
/// scene around the history and its change mark.
class SceneWriter {
protected:
  SceneWriter() {}
  ~SceneWriter() {}
private:
  SceneWriter(const SceneWriter&);
  SceneWriter& operator=(const SceneWriter&);
public:
  // Reading the scene as a save writes it

  /// Run read while the scene holds the values a save writes, not those
  /// that the views' animations last played; afterwards the views' values
  /// are back.
  virtual void readAsSaved(const std::function<void()>& read) = 0;

  /// A node new to the scene, which no view has updated yet: a save writes
  /// the values it holds now.
  virtual void rememberAsRead(osg::Node& node) = 0;

  // Writes of the scene

  /// Set an object's name.
  virtual void writeName(osg::Object* object, const std::string& name) = 0;

  /// Write a run of elements of one of a geometry's per-vertex arrays
  /// (its positions, normals, colours or texture coordinates).
  virtual void writeVertexRows(osg::Geometry* geometry, const VertexRows& rows) = 0;

  /// Take the child out of one place and put it into another.
  virtual void writeMovedChild(osg::Node* child, const ChildPlace& from, const ChildPlace& to) = 0;

  /// Put a node or drawable into a child place.
  virtual void writeAddedChild(const ChildPlace& place, osg::Node* child) = 0;

  /// Take the node or drawable at a child place out.
  virtual void writeRemovedChild(const ChildPlace& place) = 0;

  /// Put a primitive set into a geometry at index.
  virtual void writeAddedPrimitiveSet(osg::Geometry* geometry, unsigned int index, osg::PrimitiveSet* primitiveSet) = 0;

  /// Take the primitive set at index out of a geometry.
  virtual void writeRemovedPrimitiveSet(osg::Geometry* geometry, unsigned int index) = 0;

  /// The node at a child place goes below wrapper, which takes the place.
  virtual void writeWrappedChild(const ChildPlace& place, osg::Group* wrapper) = 0;

  /// Undo writeWrappedChild: the group at the place gives it back to its only child.
  virtual void writeUnwrappedChild(const ChildPlace& place) = 0;

  /// The root goes below wrapper, which becomes the root.
  virtual void writeWrappedRoot(osg::Group* wrapper) = 0;

  /// Undo writeWrappedRoot: the wrapper's only child becomes the root again.
  virtual void writeUnwrappedRoot(osg::Group* wrapper) = 0;

  /// Take newRoot out of every parent it has, noting the places in the order
  /// it left them, and make it the root with the old root as its last child.
  virtual void writeRaisedRoot(osg::Group* newRoot, std::vector<ChildPlace>& places) = 0;

  /// Undo writeRaisedRoot: the old root leaves newRoot's children and
  /// becomes the root again; newRoot goes back into its places.
  virtual void writeLoweredRoot(osg::Group* newRoot, osg::Node* oldRoot, const std::vector<ChildPlace>& places) = 0;

  /// Give a transform a value.
  virtual void writeTransform(osg::Transform* transform, const TransformValue& value) = 0;

  /// Turn a child of a switch on or off.
  virtual void writeSwitchValue(osg::Switch* switchNode, unsigned int index, bool on) = 0;

  /// Make a state set say a value of a mode; owner is whose state set it is.
  virtual void writeMode(osg::Node* owner, osg::StateSet* stateSet, int unit, osg::StateAttribute::GLMode mode,
                         const ModeValue& value) = 0;

  /// Give the node a state set, or none.
  virtual void writeStateSet(osg::Node* owner, osg::StateSet* stateSet) = 0;

  /// Give a material values; owner is the object it was edited from.
  virtual void writeMaterial(osg::Node* owner, osg::Material* material, const MaterialValue& value) = 0;

  /// Make a texture unit of owner's state set hold exactly the contents.
  virtual void writeTextureUnit(osg::Node* owner, osg::StateSet* stateSet, unsigned int unit,
                                const TextureUnit& contents) = 0;

  /// Put an addition's attribute and uniform into owner's state set, or
  /// take them out (put false); either way its modes get the values it holds.
  virtual void writeStateAddition(osg::Node* owner, osg::StateSet* stateSet, const StateAddition& addition,
                                  bool put) = 0;

  /// Give an object's property of that name a value through the library's
  /// reflection; shown is the node or drawable it was edited from (the
  /// object or one that holds it). A name or a value the object does not
  /// take writes nothing.
  virtual void writeProperty(osg::Object* object, osg::Object* shown, const std::string& name,
                             const PropertyValue& value) = 0;

  /// Give each geometry its normals, or none (NULL); told as one change
  /// of the first, as the rows show no normals.
  virtual void writeNormals(const std::vector<std::pair<osg::Geometry*, osg::Array*>>& normals) = 0;

  /// Have each geometry keep aside the primitive sets that its keeper
  /// holds, or none (NULL; see UndrawnPrimitives); told as one change of
  /// the first, as no row shows them.
  virtual void writePrimitivesAside(const std::vector<std::pair<osg::Geometry*, osg::Object*>>& keepers) = 0;

  /// Give each node a state set, where each had one before; told as one
  /// change of the first, as the rows show only that a state set is there.
  virtual void writeReplacedStateSets(const std::vector<std::pair<osg::Node*, osg::StateSet*>>& stateSets) = 0;

  /// Give a texture of owner's state set an image at index.
  virtual void writeImage(osg::Node* owner, osg::Texture* texture, unsigned int index, osg::Image* image) = 0;

  /// Give a shader, seen in owner's render state, a new source.
  virtual void writeShaderSource(osg::Node* owner, osg::Shader* shader, const std::string& source) = 0;

  /// Give a geometry the arrays of contents (vertices, normals, colours,
  /// coordinates and attributes), leaving its primitive sets.
  virtual void writeArraysOf(osg::Geometry* geometry, const osg::Geometry& contents) = 0;

  /// Make scene, one made apart from the document's, the root; the values
  /// that the views play of it are remembered as read when it is new to
  /// the document.
  virtual void writeRoot(osg::Node* scene, bool isNew) = 0;

  // Writes of the views, which a save does not write

  /// Show the views of the canvas as the layout has them.
  virtual void writeViewLayout(const ViewLayout& layout) = 0;

  /// Set a camera's clear colour.
  virtual void writeBackground(osg::Camera* camera, const osg::Vec4& color) = 0;

  /// Set a light's ambient colour.
  virtual void writeAmbient(osg::Light* light, const osg::Vec4& color) = 0;
};

#endif
