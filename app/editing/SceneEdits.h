#ifndef SCENEEDITS_H
#define SCENEEDITS_H

#include <functional>
#include <fx.h>
#include <functional>
#include <osg/Geometry>
#include <osg/Group>
#include <osg/StateAttribute>
#include <osg/Vec4>
#include <string>
#include <vector>

#include "document/ChildPlace.h"
#include "document/MaterialValue.h"
#include "document/ModeValue.h"
#include "document/PropertyValue.h"
#include "document/StateAddition.h"
#include "document/TransformValue.h"
#include "document/VertexRows.h"
#include "document/ViewLayout.h"
#include "editing/TransformParts.h"

class EditCommand;
class SceneDocument;
class SceneWriter;

/// Where a primitive set sits: its geometry and its index there.
struct PrimitiveSetPlace {
  osg::ref_ptr<osg::Geometry> geometry;
  unsigned int                index;
};

namespace osg {
class Camera;
class Image;
class Light;
class Material;
class Switch;
class Texture;
class Transform;
}

/// The edits a user asks for, each made into one step of the document's
/// history: a step for what the request changes, none for a request that
/// would change nothing. Renames, vertex, transform, switch and render
/// state edits come from widgets that show the edit already; the steps of
/// the others do their work as the history takes them.
class SceneEdits {
private:
  SceneDocument& document;   // whose history takes the steps
private:
  SceneEdits(const SceneEdits&);
  SceneEdits& operator=(const SceneEdits&);
public:
  /// Edits of document.
  explicit SceneEdits(SceneDocument& document) : document(document) {}

  /// Give an object a new name.
  void rename(osg::Object* object, const std::string& name);

  /// Give the vertices of a geometry from firstRow on new values.
  void editVertices(osg::Geometry* geometry, unsigned int firstRow, const std::vector<osg::Vec3>& values);

  /// Give runs of rows of a geometry's per-vertex arrays new values, all
  /// as one step; each run's array must hold its rows.
  void editVertexRows(osg::Geometry* geometry, const std::vector<VertexRows>& values);

  /// Move child from its first place in oldParent to the end of newParent.
  void moveChild(osg::Node* child, osg::Group* oldParent, osg::Group* newParent);

  /// Make newRoot, a group inside the scene, the root, with the old root as
  /// its last child.
  void reroot(osg::Group* newRoot);

  /// Give a transform the parts that one field of its panel made. A
  /// transform under several parents is one object: every parent's copy
  /// moves.
  void editTransform(osg::Transform* transform, TransformField field, const TransformParts& parts);

  /// Turn the child at index of a switch on or off; the same value is no
  /// step. The value belongs to the switch: the child stays as it is under
  /// any other parent.
  void switchChild(osg::Switch* switchNode, unsigned int index, bool on);

  /// Give a mode of the node's own render state a value, or let the node
  /// inherit it; the same value is no step. A node without a state set
  /// gets one.
  void changeMode(osg::Node* owner, int unit, osg::StateAttribute::GLMode mode, const ModeValue& value);

  /// Give a material seen in owner's render state new values; the same
  /// values are no step. Every object drawn with the material changes.
  void changeMaterial(osg::Node* owner, osg::Material* material, const MaterialValue& value);

  /// Empty a texture unit of the node's own render state; an empty unit is
  /// no step.
  void removeTextureUnit(osg::Node* owner, unsigned int unit);

  /// Take the node's own render state away; none is no step.
  void removeState(osg::Node* owner);

  /// Put an addition into the node's own render state as one step named
  /// by action; a node without a state set gets one. False, and no step,
  /// with the reason in refusal, when the state holds what the addition
  /// would replace.
  bool addState(osg::Node* owner, const StateAddition& addition, const char* action, std::string& refusal);

  /// Give a texture of the node's own render state another image at
  /// index, as one step named by action; the image it has is no step.
  void replaceImage(osg::Node* owner, osg::Texture* texture, unsigned int index, osg::Image* image,
                    const char* action);

  /// Take the node or drawable at a child place out of that parent; under
  /// any other parent it stays.
  void deleteChild(const ChildPlace& place);

  /// Take the primitive set at index out of a geometry.
  void deletePrimitiveSet(osg::Geometry* geometry, unsigned int index);

  /// Put an independent copy of the node or drawable at a child place right
  /// after it, under the same parent and with the same switch value; the copy.
  osg::Node* duplicateChild(const ChildPlace& place);

  /// Take the nodes or drawables at the child places and the primitive
  /// sets out, all as one step; a place named twice counts once.
  void deleteAll(const std::vector<ChildPlace>& places, const std::vector<PrimitiveSetPlace>& primitiveSets);

  /// Put an independent copy of each node or drawable right after it, all
  /// as one step.
  void duplicateAll(const std::vector<ChildPlace>& places);

  /// Put the node at the first place under wrapper, a new group without
  /// children, which takes its place, and move the nodes at the other
  /// places into it after it, in their order; one step named by action.
  /// No place may hold a node that wrapper would end up below.
  void groupAll(const std::vector<ChildPlace>& places, osg::Group* wrapper, const char* action);

  /// Give the child place a copy of the node or drawable it holds, made as
  /// Duplicate makes one, in its stead: edits there no longer change the
  /// other places of a shared object. The copy.
  osg::Node* makeSingleUser(const ChildPlace& place);

  /// Put the node at a child place under wrapper, a new group without
  /// children, which takes its place; the step is named by action.
  void groupChild(const ChildPlace& place, osg::Group* wrapper, const char* action);

  /// Put the root under wrapper, a new group without children, which
  /// becomes the root.
  void groupRoot(osg::Group* wrapper, const char* action);

  /// Read a scene file in a separate process, as a load does, and add its
  /// scene as the last child of parent; false leaves everything as it was
  /// (the document's load error says why). The document keeps its file name.
  /// A scene that holds several copied objects adds each of them, in
  /// order, as its own child. The step is named by action.
  bool importScene(const FX::FXString& path, osg::Group* parent, FX::FXWindow* owner,
                   std::vector<std::string>& warnings, const char* action = "Import");

  /// Add a scene that an import read as the last child of parent, as a
  /// step named by action.
  void addImported(osg::Group* parent, osg::Node* scene, const char* action = "Import");

  /// Add the scenes, in order, after the last child of parent, as one step
  /// named by action.
  void addAllImported(osg::Group* parent, const std::vector<osg::ref_ptr<osg::Node> >& scenes, const char* action);

  /// Take a change of the views from before to what they are now into the
  /// history as one step named by action; no change, no step.
  void recordViewChange(const ViewLayout& before, const char* action);

  /// Give a view's camera a new background colour; the same colour is no step.
  void changeBackground(osg::Camera* camera, const osg::Vec4& color);

  /// Give the light of a view a new ambient colour; the same colour is no step.
  void changeAmbient(osg::Light* light, const osg::Vec4& color);

  /// Give an object's property of that name a value, edited from shown
  /// (the object or the node or drawable that holds it); false, and no
  /// step, when the object has no such property, the property cannot take
  /// the value, or has it already.
  bool changeProperty(osg::Object* object, osg::Object* shown, const std::string& name, const PropertyValue& value);

  /// Show a transform where a handle's drag has it now: the views, the
  /// panels and the status line follow. The drag is no step until it ends
  /// (see take), and then one step from where it started.
  void dragTransform(osg::Transform* transform, const TransformValue& value);

  /// Take the step that make builds with the document's writer, made by one
  /// of the edits' own factories; the history does the step's work. False,
  /// and nothing happens, when make builds none.
  bool take(const std::function<EditCommand*(SceneWriter& writer)>& make);
};

#endif
