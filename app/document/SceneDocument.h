#ifndef SCENEDOCUMENT_H
#define SCENEDOCUMENT_H

#include <fx.h>
#include <osg/Geometry>
#include <osg/Group>
#include <osg/ref_ptr>
#include <string>
#include <sys/types.h>
#include <vector>

#include "document/AsReadValues.h"
#include "document/EditHistory.h"
#include "document/ExternalFileFolder.h"
#include "document/RecoveryStore.h"
#include "document/SceneChange.h"
#include "editing/ChildPlace.h"
#include "editing/MaterialValue.h"
#include "editing/ModeValue.h"
#include "editing/TextureUnit.h"
#include "editing/TransformValue.h"
#include "reading/SpareReader.h"
#include "views/ViewLayout.h"

namespace osg {
class Camera;
class Image;
class Light;
class Switch;
class Texture;
class Transform;
}

namespace tarnix {
class FXOSGCompositeViewer;
}

/// The scene being edited and everything that belongs to it: the root, the
/// file it came from, the edit history with its change mark, the recovery
/// copy of unsaved changes and the reader waiting for the next load.
///
/// Every change goes through the document: the window's edits, which it
/// takes into the history as one step each, and the steps' undo and redo.
/// After each, the target gets SEL_CHANGED with a SceneChange saying what
/// changed, and shows it. The views are no part of what is saved, but their
/// changes are steps of the same history and are made and told the same way.
class SceneDocument : public FX::FXObject {
  FXDECLARE(SceneDocument)
private:
  FX::FXApp*                    app;            // runs the recovery timer; NULL: no recovery copies
  FX::FXObject*                 target;         // told of every change
  FX::FXSelector                message;        // the id it is told with
  tarnix::FXOSGCompositeViewer* canvas;         // the views of the scene, when shown; owned by the window
  osg::ref_ptr<osg::Node>       root;           // the scene
  FX::FXString                  filename;       // the scene's file, "" when it came from none
  std::string                   namesFolder;    // where the scene's relative file names start, "" for nowhere yet
  ExternalFileFolder            externalFiles;  // where the files the scene names are looked for: namesFolder
  EditHistory                   history;        // every edit, for Undo and Redo; keeps the change mark
  RecoveryStore                 recovery;       // this editor's copy of unsaved changes
  pid_t                         recoveryWriter; // the process writing that copy, or -1
  FX::FXuint                    copiedVersion;  // the document version in the copy, or the saved one that needs none
  SpareReader                   spareReader;    // a reader process waiting for the next file
  FX::FXString                  loadError;      // why the last load failed; "" after a success or a cancel
  std::vector<std::string>      writerMessages; // what the writer said during the last write, if it failed
  AsReadValues                  asRead;         // what the views' updates change, as it was read
protected:
  SceneDocument();
private:
  SceneDocument(const SceneDocument&);
  SceneDocument& operator=(const SceneDocument&);
  void replaceScene(osg::Node* scene, const FX::FXString& name);
  bool write(const FX::FXString& path, std::string& completeCopy);
  bool writeAsIs(const FX::FXString& path, std::string& completeCopy);
  osg::ref_ptr<osg::Node> readScene(const FX::FXString& path, FX::FXWindow* owner, std::vector<std::string>& warnings);
  void tellRoot(osg::Node* newRoot);
  void tell(SceneChange& change);
  void scheduleRecoveryCopy();
  void startRecoveryCopy();
  void finishRecoveryCopy();
  void dropRecoveryCopy();
public:
  long onHistoryChanged(FX::FXObject*, FX::FXSelector, void*);
  long onRecoveryTimer(FX::FXObject*, FX::FXSelector, void*);
public:
  enum {
    ID_HISTORY = 1,
    ID_RECOVERY_TIMER,
    ID_LAST
  };
public:
  /// A document holding an empty group named "Root", from no file, that
  /// tells target of its changes with message.
  SceneDocument(FX::FXApp* app, FX::FXObject* target = NULL, FX::FXSelector message = 0);

  // Whole documents

  /// Read a scene file in a separate process, with a progress dialog over
  /// owner after a moment, and make it the document; false leaves
  /// everything as it was (see getLoadError). The reader's warnings go to
  /// warnings.
  bool load(const FX::FXString& path, FX::FXWindow* owner, std::vector<std::string>& warnings);

  /// Start a reader process ahead of the next load, unless one waits already.
  void prepareReader();

  /// Make scene the document, unchanged: a scene made in the program, or
  /// one read from the named file by other means than load.
  void newScene(osg::Node* scene, const FX::FXString& name = FX::FXString::null);

  /// Write the scene to path and make it the document's file; clears the
  /// change mark. The file names the scene's files from its own folder;
  /// the document's names stay as they were. On failure errno says why, and completeCopy names where
  /// a complete copy was left when the write broke off while replacing
  /// the file.
  bool save(const FX::FXString& path, std::string& completeCopy);

  /// Write the scene to path as save does, but leave the document's file
  /// and change mark as they were: the file is a copy in a format that
  /// does not hold the whole scene.
  bool exportTo(const FX::FXString& path, std::string& completeCopy);

  /// Make a recovery copy the document, as changed and unsaved; false when
  /// it cannot be read.
  bool restore(const RecoveryStore::Copy& copy);

  /// Give up the unsaved changes' copy, as when the editor ends on request.
  void discardRecoveryCopy();

  // Edits the user made in the widgets, each taken into the history as one step

  /// Give an object a new name.
  void rename(osg::Object* object, const std::string& name);

  /// Give the vertices of a geometry from firstRow on new values.
  void editVertices(osg::Geometry* geometry, unsigned int firstRow, const std::vector<osg::Vec3>& values);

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

  /// Take the node or drawable at a child place out of that parent; under
  /// any other parent it stays.
  void deleteChild(const ChildPlace& place);

  /// Take the primitive set at index out of a geometry.
  void deletePrimitiveSet(osg::Geometry* geometry, unsigned int index);

  /// Put an independent copy of the node or drawable at a child place right
  /// after it, under the same parent and with the same switch value; the copy.
  osg::Node* duplicateChild(const ChildPlace& place);

  /// Put the node at a child place under wrapper, a new group without
  /// children, which takes its place; the step is named by action.
  void groupChild(const ChildPlace& place, osg::Group* wrapper, const char* action);

  /// Put the root under wrapper, a new group without children, which
  /// becomes the root.
  void groupRoot(osg::Group* wrapper, const char* action);

  /// Read a scene file in a separate process, as load does, and add its
  /// scene as the last child of parent; false leaves everything as it was
  /// (see getLoadError). The document keeps its file name.
  bool importScene(const FX::FXString& path, osg::Group* parent, FX::FXWindow* owner,
                   std::vector<std::string>& warnings);

  /// Add a scene that import read as the last child of parent.
  void addImported(osg::Group* parent, osg::Node* scene);

  /// Take a change of the views from before to what they are now into the
  /// history as one step named by action; no change, no step.
  void recordViewChange(const ViewLayout& before, const char* action);

  /// Give a view's camera a new background colour; the same colour is no step.
  void changeBackground(osg::Camera* camera, const osg::Vec4& color);

  /// Give the light of a view a new ambient colour; the same colour is no step.
  void changeAmbient(osg::Light* light, const osg::Vec4& color);

  // What the history's steps change, as they are undone and redone

  /// Set an object's name.
  void setName(osg::Object* object, const std::string& name);

  /// Write a run of vertices of a geometry with single-precision 3D vertices.
  void writeVertices(osg::Geometry* geometry, unsigned int firstRow, const std::vector<osg::Vec3>& rows);

  /// Take the child out of one place and put it into another.
  void placeChild(osg::Node* child, const ChildPlace& from, const ChildPlace& to);

  /// Put a node or drawable into a child place.
  void putChild(const ChildPlace& place, osg::Node* child);

  /// Take the node or drawable at a child place out.
  void takeChild(const ChildPlace& place);

  /// Put a primitive set into a geometry at index.
  void putPrimitiveSet(osg::Geometry* geometry, unsigned int index, osg::PrimitiveSet* primitiveSet);

  /// Take the primitive set at index out of a geometry.
  void takePrimitiveSet(osg::Geometry* geometry, unsigned int index);

  /// The node at a child place goes below wrapper, which takes the place.
  void wrapChild(const ChildPlace& place, osg::Group* wrapper);

  /// Undo wrapChild: the group at the place gives it back to its only child.
  void unwrapChild(const ChildPlace& place);

  /// The root goes below wrapper, which becomes the root.
  void wrapRoot(osg::Group* wrapper);

  /// Undo wrapRoot: the wrapper's only child becomes the root again.
  void unwrapRoot(osg::Group* wrapper);

  /// Take newRoot out of every parent it has, noting the places in the order
  /// it left them, and make it the root with the old root as its last child.
  void raiseRoot(osg::Group* newRoot, std::vector<ChildPlace>& places);

  /// Undo raiseRoot: the old root leaves newRoot's children and becomes the
  /// root again; newRoot goes back into its places.
  void lowerRoot(osg::Group* newRoot, osg::Node* oldRoot, const std::vector<ChildPlace>& places);

  /// Give a transform a value.
  void setTransform(osg::Transform* transform, const TransformValue& value);

  /// Turn a child of a switch on or off.
  void setChildOn(osg::Switch* switchNode, unsigned int index, bool on);

  /// Make a state set say a value of a mode; owner is whose state set it is.
  void writeMode(osg::Node* owner, osg::StateSet* stateSet, int unit, osg::StateAttribute::GLMode mode,
                 const ModeValue& value);

  /// Give the node a state set, or none.
  void attachState(osg::Node* owner, osg::StateSet* stateSet);

  /// Give a material values; owner is the object it was edited from.
  void writeMaterial(osg::Node* owner, osg::Material* material, const MaterialValue& value);

  /// Make a texture unit of owner's state set hold exactly the contents.
  void writeTextureUnit(osg::Node* owner, osg::StateSet* stateSet, unsigned int unit, const TextureUnit& contents);

  /// Show the views of the canvas as the layout has them.
  void showViewLayout(const ViewLayout& layout);

  /// Set a camera's clear colour.
  void setBackground(osg::Camera* camera, const osg::Vec4& color);

  /// Set a light's ambient colour.
  void setAmbient(osg::Light* light, const osg::Vec4& color);

  /// Give each geometry its normals, or none (NULL); told as one change
  /// of the first, as the rows show no normals.
  void setNormals(const std::vector<std::pair<osg::Geometry*, osg::Array*>>& normals);

  /// Have each geometry keep aside the primitive sets that its keeper
  /// holds, or none (NULL; see UndrawnPrimitives); told as one change of
  /// the first, as no row shows them.
  void keepPrimitivesAside(const std::vector<std::pair<osg::Geometry*, osg::Object*>>& keepers);

  /// Give each node a state set, where each had one before; told as one
  /// change of the first, as the rows show only that a state set is there.
  void replaceStates(const std::vector<std::pair<osg::Node*, osg::StateSet*>>& stateSets);

  /// Give a texture of owner's state set an image at index.
  void setImage(osg::Node* owner, osg::Texture* texture, unsigned int index, osg::Image* image);

  /// Give a geometry the arrays of contents (vertices, normals, colours,
  /// coordinates and attributes), leaving its primitive sets.
  void setArraysOf(osg::Geometry* geometry, const osg::Geometry& contents);

  /// Make scene, one made apart from the document's, the root; the values
  /// that the views play of it are remembered as read when it is new to
  /// the document.
  void showAsRoot(osg::Node* scene, bool isNew);

  // State

  /// The canvas whose views show the scene; view changes apply to it.
  void showIn(tarnix::FXOSGCompositeViewer* viewer) { canvas = viewer; }

  /// The views of the scene, NULL before showIn.
  tarnix::FXOSGCompositeViewer* getCanvas() const { return canvas; }

  /// The scene root.
  osg::Node* getRoot() const { return root.get(); }

  /// Path of the scene's file, "" when none.
  const FX::FXString& getFilename() const { return filename; }

  /// The folder that the scene's relative file names start from, "" when
  /// the scene came from no file.
  const std::string& getNamesFolder() const { return namesFolder; }

  /// Why the last load failed, "" when it succeeded or the user cancelled it.
  const FX::FXString& getLoadError() const { return loadError; }

  /// What the library said while the last save or export failed, one line
  /// each; empty after a success.
  const std::vector<std::string>& getWriterMessages() const { return writerMessages; }

  /// True while the scene has unsaved changes.
  bool isModified() const { return history.isModified(); }

  /// The edit history, target of Undo and Redo.
  EditHistory& getHistory() { return history; }

  /// The reader waiting for the next load.
  SpareReader& getSpareReader() { return spareReader; }

  /// This editor's recovery copies.
  RecoveryStore& getRecovery() { return recovery; }

  /// The process writing the recovery copy now, or -1.
  pid_t getRecoveryWriter() const { return recoveryWriter; }

  virtual ~SceneDocument();
};

#endif
