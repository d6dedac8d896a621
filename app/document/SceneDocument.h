#ifndef SCENEDOCUMENT_H
#define SCENEDOCUMENT_H

#include <functional>
#include <fx.h>
#include <osg/Geometry>
#include <osg/Group>
#include <osg/ref_ptr>
#include <string>
#include <sys/types.h>
#include <vector>

#include "document/AsReadValues.h"
#include "document/EditHistory.h"
#include "document/ExternalEdits.h"
#include "document/ExternalFileFolder.h"
#include "document/RecoveryStore.h"
#include "document/SceneChange.h"
#include "document/SceneWriter.h"
#include "reading/SpareReader.h"

class EditCommand;

namespace tarnix {
class FXOSGCompositeViewer;
}

/// The scene being edited and everything that belongs to it: the root, the
/// file it came from, the edit history with its change mark, the recovery
/// copy of unsaved changes and the reader waiting for the next load.
///
/// Every change goes through the document's history: each edit is one
/// step, which changes the document only through the writer the document
/// gives it, and so do the steps' undo and redo. After each write, the
/// target gets SEL_CHANGED with a SceneChange saying what changed, and
/// shows it. The views are no part of what is saved, but their changes are
/// steps of the same history and are made and told the same way.
class SceneEdits;

class SceneDocument : public FX::FXObject, private SceneWriter {
  FXDECLARE(SceneDocument)
public:
  /// Makes one step of an edit with the document's writer, which the step
  /// keeps for its undo and redo; NULL when the edit would change nothing.
  typedef std::function<EditCommand*(SceneWriter& writer)> StepMaker;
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
  ExternalEdits                 externalEdits;  // what was read from the files that the scene's loaders name
  // The one way to the writes, and it goes through the history: only the
  // edits take it, so nothing else can change the scene around the history.
  friend class SceneEdits;
  /// Make the step of an edit and take it into the history, which does
  /// the step's work when execute is set; otherwise make did it already
  /// (the widget the user edited in shows the edit, and the write tells
  /// the others). No step, nothing happens.
  void takeStep(const StepMaker& make, bool execute);
protected:
  SceneDocument();
private:
  SceneDocument(const SceneDocument&);
  SceneDocument& operator=(const SceneDocument&);
  void replaceScene(osg::Node* scene, const FX::FXString& name);
  bool write(const FX::FXString& path, std::string& completeCopy, const std::string& writerOptions);
  bool writeAsIs(const FX::FXString& path, osg::Node& scene, std::string& completeCopy,
                 const std::string& writerOptions);
  void asSaved(osg::Node& part, const std::function<void()>& work);
  osg::ref_ptr<osg::Node> readScene(const FX::FXString& path, FX::FXWindow* owner, std::vector<std::string>& warnings);
  void tellRoot(osg::Node* newRoot);
  void tell(SceneChange& change);
  void scheduleRecoveryCopy();
  void startRecoveryCopy();
  void finishRecoveryCopy();
  void dropRecoveryCopy();
  // SceneWriter: what the history's steps change, as they are taken,
  // undone and redone
  virtual void readAsSaved(const std::function<void()>& read);
  virtual void rememberAsRead(osg::Node& node);
  virtual void writeName(osg::Object* object, const std::string& name);
  virtual void writeVertexRows(osg::Geometry* geometry, const VertexRows& rows);
  virtual void writeMovedChild(osg::Node* child, const ChildPlace& from, const ChildPlace& to);
  virtual void writeAddedChild(const ChildPlace& place, osg::Node* child);
  virtual void writeRemovedChild(const ChildPlace& place);
  virtual void writeAddedPrimitiveSet(osg::Geometry* geometry, unsigned int index, osg::PrimitiveSet* primitiveSet);
  virtual void writeRemovedPrimitiveSet(osg::Geometry* geometry, unsigned int index);
  virtual void writeWrappedChild(const ChildPlace& place, osg::Group* wrapper);
  virtual void writeUnwrappedChild(const ChildPlace& place);
  virtual void writeWrappedRoot(osg::Group* wrapper);
  virtual void writeUnwrappedRoot(osg::Group* wrapper);
  virtual void writeRaisedRoot(osg::Group* newRoot, std::vector<ChildPlace>& places);
  virtual void writeLoweredRoot(osg::Group* newRoot, osg::Node* oldRoot, const std::vector<ChildPlace>& places);
  virtual void writeTransform(osg::Transform* transform, const TransformValue& value);
  virtual void writeSwitchValue(osg::Switch* switchNode, unsigned int index, bool on);
  virtual void writeMode(osg::Node* owner, osg::StateSet* stateSet, int unit, osg::StateAttribute::GLMode mode,
                         const ModeValue& value);
  virtual void writeStateSet(osg::Node* owner, osg::StateSet* stateSet);
  virtual void writeMaterial(osg::Node* owner, osg::Material* material, const MaterialValue& value);
  virtual void writeTextureUnit(osg::Node* owner, osg::StateSet* stateSet, unsigned int unit,
                                const TextureUnit& contents);
  virtual void writeStateAddition(osg::Node* owner, osg::StateSet* stateSet, const StateAddition& addition,
                                  bool put);
  virtual void writeViewLayout(const ViewLayout& layout);
  virtual void writeProperty(osg::Object* object, osg::Object* shown, const std::string& name,
                             const PropertyValue& value);
  virtual void writeBackground(osg::Camera* camera, const osg::Vec4& color);
  virtual void writeAmbient(osg::Light* light, const osg::Vec4& color);
  virtual void writeNormals(const std::vector<std::pair<osg::Geometry*, osg::Array*>>& normals);
  virtual void writePrimitivesAside(const std::vector<std::pair<osg::Geometry*, osg::Object*>>& keepers);
  virtual void writeReplacedStateSets(const std::vector<std::pair<osg::Node*, osg::StateSet*>>& stateSets);
  virtual void writeImage(osg::Node* owner, osg::Texture* texture, unsigned int index, osg::Image* image);
  virtual void writeShaderSource(osg::Node* owner, osg::Shader* shader, const std::string& source);
  virtual void writeArraysOf(osg::Geometry* geometry, const osg::Geometry& contents);
  virtual void writeRoot(osg::Node* scene, bool isNew);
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
  bool save(const FX::FXString& path, std::string& completeCopy, const std::string& writerOptions = std::string());

  /// Write the scene to path as save does, but leave the document's file
  /// and change mark as they were: the file is a copy in a format that
  /// does not hold the whole scene.
  bool exportTo(const FX::FXString& path, std::string& completeCopy, const std::string& writerOptions = std::string());

  /// The files that the scene's ProxyNodes and PagedLODs loaded parts of
  /// it from, whose parts were edited since they were read: a save writes
  /// their names, not the edits.
  std::vector<ExternalEdits::EditedFile> editedExternalFiles();

  /// Write each of the files with what the scene holds of it now, in its
  /// own format, through the same safe writer as a save; the first that
  /// fails ends it, with failed naming it, errno saying why and
  /// completeCopy as for save. Each file written holds no edits any more.
  bool writeExternalFiles(const std::vector<ExternalEdits::EditedFile>& files, std::string& failed,
                          std::string& completeCopy);

  /// After a save that left out the edits in files the scene loads: the
  /// document stays changed, so that the title and the guard still tell of
  /// edits that no file holds.
  void keepChangeMark() { history.markModified(); }

  /// Make a recovery copy the document, as changed and unsaved; false when
  /// it cannot be read.
  bool restore(const RecoveryStore::Copy& copy);

  /// Give up the unsaved changes' copy, as when the editor ends on request.
  void discardRecoveryCopy();

  // Edits, each one step of the history: made by SceneEdits alone

  /// Read a scene file in a separate process, as load does, to be added to
  /// the document: its file names lead from the document's folder, and a
  /// save writes its values as read. NULL leaves everything as it was (see
  /// getLoadError).
  osg::ref_ptr<osg::Node> readImport(const FX::FXString& path, FX::FXWindow* owner,
                                     std::vector<std::string>& warnings);

  // State

  /// The canvas whose views show the scene; view changes apply to it.
  void showIn(tarnix::FXOSGCompositeViewer* shownIn) { canvas = shownIn; }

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
