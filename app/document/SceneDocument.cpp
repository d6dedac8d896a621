#include "document/SceneDocument.h"
#include "document/EditCommand.h"
#include "document/FontFileNames.h"
#include "document/OwnChildrenFirst.h"
#include "document/ObjectProperty.h"
#include "document/ReaderProgress.h"
#include "document/ReferenceRemapper.h"
#include "document/SafeSceneWriter.h"
#include "document/ShownText.h"
#include "reading/BoundedNotifyHandler.h"
#include "reading/IsolatedReader.h"
#include "reading/ReaderWarnings.h"
#include "reading/SceneFileCheck.h"
#include "reading/UndrawnPrimitives.h"
#include "tarnix/FXOSGCompositeViewer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <osg/Camera>
#include <osg/Light>
#include <osg/Shader>
#include <osg/Switch>
#include <osg/Texture>
#include <osgDB/FileNameUtils>

using namespace FX;

FXDEFMAP(SceneDocument) SceneDocumentMap[] = {
  FXMAPFUNC(SEL_CHANGED, SceneDocument::ID_HISTORY, SceneDocument::onHistoryChanged),
  FXMAPFUNC(SEL_TIMEOUT, SceneDocument::ID_RECOVERY_TIMER, SceneDocument::onRecoveryTimer),
};

FXIMPLEMENT(SceneDocument, FXObject, SceneDocumentMap, ARRAYNUMBER(SceneDocumentMap))

namespace {
// From a change to the start of its recovery copy.
const FXuint RECOVERY_DELAY_MS = 2000;
// How often a copy being written is looked after.
const FXuint RECOVERY_POLL_MS = 100;

// The folder that a document's relative file names start from; "" for a
// scene from no file.
std::string folderOf(const FXString& file) {
  return file.empty() ? std::string() : FXPath::directory(FXPath::absolute(file)).text();
}
}

SceneDocument::SceneDocument()
    : app(NULL), target(NULL), message(0), canvas(NULL), recovery(RecoveryStore::defaultDirectory()),
      recoveryWriter(-1), copiedVersion(0),
      externalEdits([this](osg::Node& part, const std::function<void()>& work) { asSaved(part, work); }) {}

SceneDocument::SceneDocument(FXApp* app, FXObject* target, FXSelector message)
    : app(app), target(target), message(message), canvas(NULL), recovery(RecoveryStore::defaultDirectory()),
      recoveryWriter(-1), copiedVersion(0),
      externalEdits([this](osg::Node& part, const std::function<void()>& work) { asSaved(part, work); }) {
  osg::ref_ptr<osg::Group> group = new osg::Group;
  group->setName("Root");
  root = group;
  history.setTarget(this);
  history.setSelector(ID_HISTORY);
}

// Steps that the history takes itself, and those it undoes or redoes, are
// shown by no widget yet; an edit the user made is already on screen.
void SceneDocument::tell(SceneChange& change) {
  change.replayed = history.busy();
  if (target) target->tryHandle(this, FXSEL(SEL_CHANGED, message), &change);
}

// The history has moved its change mark by now, which an undo does only
// after the step.
long SceneDocument::onHistoryChanged(FXObject*, FXSelector, void*) {
  scheduleRecoveryCopy();
  SceneChange change(SceneChange::HISTORY);
  tell(change);
  return 1;
}

// The reader runs in a process of its own: whatever it does, the document
// stays as it was unless a scene comes back.
bool SceneDocument::load(const FXString& path, FXWindow* owner, std::vector<std::string>& warnings) {
  osg::ref_ptr<osg::Node> node = readScene(path, owner, warnings);
  if (!node.valid()) return false;
  replaceScene(node.get(), path);
  dropRecoveryCopy();
  return true;
}

// Loading and importing read alike: a file that is no regular file is
// refused before a reader starts, and whatever the reader does, only the
// scene it sends back is taken.
osg::ref_ptr<osg::Node> SceneDocument::readScene(const FXString& path, FXWindow* owner,
                                                 std::vector<std::string>& warnings) {
  warnings.clear();
  loadError = notRegularFileReason(path.text()).c_str();
  if (!loadError.empty()) return NULL;
  BoundedNotifyHandler::renewInstalled();
  IsolatedReader reader;
  if (reader.start(path.text(), &spareReader))
    ReaderProgress(reader, owner, FXStringFormat("Reading %s...", shownText(FXPath::name(path)).text())).run();
  osg::ref_ptr<osg::Node> node = reader.scene();
  // The reader looked for the fonts beside the scene's file.
  if (node.valid()) FontFileNames::keepAsRead(*node, osgDB::getFilePath(osgDB::getRealPath(path.text())));
  loadError = reader.error().c_str();
  warnings = reader.warnings();
  return node;
}

void SceneDocument::prepareReader() {
  spareReader.prepare();
}

void SceneDocument::newScene(osg::Node* scene, const FXString& name) {
  replaceScene(scene, name);
  dropRecoveryCopy();
}

// The one way a document gets another scene: nothing of the old one's
// history stays.
void SceneDocument::replaceScene(osg::Node* scene, const FXString& name) {
  root = scene;
  filename = name;
  namesFolder = folderOf(name);
  externalFiles.follow(namesFolder);
  history.reset();
  asRead.clear();
  asRead.remember(*scene);
  externalEdits.clear();
  externalEdits.arrive(*scene, namesFolder);
  SceneChange change(SceneChange::NEW_SCENE, scene);
  tell(change);
}

// The document's names keep starting from the folder they started from:
// the nodes that the history holds, and brings back with an undo, name
// their files from there too. Only a document whose names started nowhere
// takes the folder it was first saved to, as its names were written there
// unchanged.
bool SceneDocument::save(const FXString& path, std::string& completeCopy, const std::string& writerOptions) {
  if (!write(path, completeCopy, writerOptions)) return false;
  history.markSaved();
  filename = path;
  if (namesFolder.empty()) {
    namesFolder = folderOf(path);
    externalFiles.follow(namesFolder);
  }
  dropRecoveryCopy();
  return true;
}

bool SceneDocument::exportTo(const FXString& path, std::string& completeCopy, const std::string& writerOptions) {
  return write(path, completeCopy, writerOptions);
}

// The file names its files from its own folder while it is written; the
// document's names are given back whatever the write did.
bool SceneDocument::write(const FXString& path, std::string& completeCopy, const std::string& writerOptions) {
  ReferenceRemapper references(*root, namesFolder, folderOf(path));
  const bool written = writeAsIs(path, *root, completeCopy, writerOptions);
  const int error = errno;
  references.restore();
  errno = error;
  return written;
}

// A write that broke off while copying over the file names where the
// complete scene was left. What the writer said while it wrote is kept:
// a writer that refuses a scene says why only there.
bool SceneDocument::writeAsIs(const FXString& path, osg::Node& scene, std::string& completeCopy,
                              const std::string& writerOptions) {
  ReaderWarnings said;
  SafeSceneWriter writer(path.text());
  writer.keepImagePathsFrom(namesFolder);
  bool written = false;
  asSaved(scene, [&] { written = writer.write(scene, writerOptions); });
  const int error = errno;
  completeCopy = writer.completeCopy();
  writerMessages = written ? std::vector<std::string>() : said.lines();
  errno = error;
  return written;
}

// What the views' updates and the editor's drawing changed is put back
// for the work's length, and children loaded from files come after the
// scene's own, where a read of what is written can load them again.
void SceneDocument::asSaved(osg::Node& part, const std::function<void()>& work) {
  const AsReadValues::Shown asReadShown(asRead);
  const UndrawnPrimitives::Restored undrawnShown(part);
  const FontFileNames::Written fontNames(part);
  const OwnChildrenFirst loadableOrder(part);
  work();
}

std::vector<ExternalEdits::EditedFile> SceneDocument::editedExternalFiles() {
  return externalEdits.edited(*root);
}

// The files stay where they were read from, and name their own files as
// they did: their names are written as they are.
bool SceneDocument::writeExternalFiles(const std::vector<ExternalEdits::EditedFile>& files, std::string& failed,
                                       std::string& completeCopy) {
  for (const ExternalEdits::EditedFile& file : files) {
    if (!writeAsIs(file.path.c_str(), *file.content, completeCopy, std::string())) {
      failed = file.path;
      return false;
    }
    externalEdits.written(file.path);
  }
  return true;
}

// The copy is the scene as the user left it: it is taken as it was read,
// and stays this editor's copy.
bool SceneDocument::restore(const RecoveryStore::Copy& copy) {
  osg::ref_ptr<osg::Node> node = RecoveryStore::read(copy);
  if (!node.valid()) return false;
  replaceScene(node.get(), copy.document.c_str());
  history.markModified();
  recovery.adopt(copy);
  scheduleRecoveryCopy();
  return true;
}

void SceneDocument::discardRecoveryCopy() {
  dropRecoveryCopy();
}

// What came in since the last step, a scene or a child that the pager
// brought, is as read until this one.
void SceneDocument::takeStep(const StepMaker& make, bool execute) {
  externalEdits.catchUp();
  if (EditCommand* command = make(*this)) history.record(command, execute);
}

osg::ref_ptr<osg::Node> SceneDocument::readImport(const FXString& path, FXWindow* owner,
                                                  std::vector<std::string>& warnings) {
  osg::ref_ptr<osg::Node> node = readScene(path, owner, warnings);
  if (!node.valid()) return NULL;
  // A document whose names start from no folder gets absolute names: a
  // name relative to the imported file's folder would lead nowhere.
  ReferenceRemapper references(*node, folderOf(path), namesFolder);
  asRead.remember(*node);
  externalEdits.arrive(*node, namesFolder);
  return node;
}

// What the steps change

void SceneDocument::readAsSaved(const std::function<void()>& read) {
  const AsReadValues::Shown asReadShown(asRead);
  read();
}

void SceneDocument::rememberAsRead(osg::Node& node) {
  asRead.remember(node);
}

void SceneDocument::writeName(osg::Object* object, const std::string& name) {
  object->setName(name);
  SceneChange change(SceneChange::RENAMED, object);
  tell(change);
}

// The array's own dirty mark makes the renderer upload it again. What an
// animation plays a geometry from follows its positions.
void SceneDocument::writeVertexRows(osg::Geometry* geometry, const VertexRows& rows) {
  osg::Array* array = vertexArrayOf(*geometry, rows.array);
  rows.writeInto(*array);
  array->dirty();
  geometry->dirtyDisplayList();
  geometry->dirtyBound();
  const unsigned int count = rows.count(array->getElementSize());
  const osg::Vec3Array* positions = dynamic_cast<const osg::Vec3Array*>(array);
  if (rows.array.kind == VertexArrayName::POSITIONS && positions)
    asRead.editedVertices(*geometry, rows.firstRow,
                          std::vector<osg::Vec3>(positions->begin() + rows.firstRow,
                                                 positions->begin() + rows.firstRow + count));
  SceneChange change(SceneChange::VERTICES, geometry);
  change.first = rows.firstRow;
  change.count = count;
  tell(change);
}

void SceneDocument::writeMovedChild(osg::Node* child, const ChildPlace& from, const ChildPlace& to) {
  removeFrom(from);
  insertAt(to, child);
  SceneChange change(SceneChange::MOVED, child);
  change.from = from;
  change.to = to;
  tell(change);
}

void SceneDocument::writeAddedChild(const ChildPlace& place, osg::Node* child) {
  insertAt(place, child);
  SceneChange change(SceneChange::ADDED, child);
  change.to = place;
  tell(change);
}

// The child is held until it has been told of.
void SceneDocument::writeRemovedChild(const ChildPlace& place) {
  osg::ref_ptr<osg::Node> child = place.parent->getChild(place.index);
  removeFrom(place);
  SceneChange change(SceneChange::REMOVED, child.get());
  change.from = place;
  tell(change);
}

void SceneDocument::writeAddedPrimitiveSet(osg::Geometry* geometry, unsigned int index,
                                           osg::PrimitiveSet* primitiveSet) {
  geometry->insertPrimitiveSet(index, primitiveSet);
  geometry->dirtyDisplayList();
  geometry->dirtyBound();
  asRead.editedPrimitiveSets(*geometry);
  SceneChange change(SceneChange::ADDED, primitiveSet);
  change.owner = geometry;
  change.first = index;
  tell(change);
}

void SceneDocument::writeRemovedPrimitiveSet(osg::Geometry* geometry, unsigned int index) {
  osg::ref_ptr<osg::PrimitiveSet> primitiveSet = geometry->getPrimitiveSet(index);
  geometry->removePrimitiveSet(index);
  geometry->dirtyDisplayList();
  geometry->dirtyBound();
  asRead.editedPrimitiveSets(*geometry);
  SceneChange change(SceneChange::REMOVED, primitiveSet.get());
  change.owner = geometry;
  change.first = index;
  tell(change);
}

// Told as two changes, the node leaving and the group coming, so that
// whoever shows the scene needs nothing more than for a delete and an insert.
// A child loaded from a file keeps its file name for when it is put back;
// the group around it is the parent's own child, which a save writes whole.
void SceneDocument::writeWrappedChild(const ChildPlace& place, osg::Group* wrapper) {
  osg::ref_ptr<osg::Node> child = place.parent->getChild(place.index);
  writeRemovedChild(place);
  wrapper->addChild(child.get());
  writeAddedChild(ChildPlace{place.parent, place.index, place.slot.withoutFile()}, wrapper);
}

void SceneDocument::writeUnwrappedChild(const ChildPlace& place) {
  osg::ref_ptr<osg::Group> wrapper = place.parent->getChild(place.index)->asGroup();
  osg::ref_ptr<osg::Node> child = wrapper->getChild(0);
  writeRemovedChild(place);
  wrapper->removeChildren(0, 1);
  writeAddedChild(place, child.get());
}

void SceneDocument::writeWrappedRoot(osg::Group* wrapper) {
  wrapper->addChild(root.get());
  tellRoot(wrapper);
}

void SceneDocument::writeUnwrappedRoot(osg::Group* wrapper) {
  osg::ref_ptr<osg::Node> oldRoot = wrapper->getChild(0);
  wrapper->removeChildren(0, 1);
  tellRoot(oldRoot.get());
}

void SceneDocument::tellRoot(osg::Node* newRoot) {
  root = newRoot;
  SceneChange change(SceneChange::NEW_ROOT, newRoot);
  tell(change);
}

// The places are taken anew each time, in the order the group leaves them,
// so that undoing can fill them again in the opposite order.
void SceneDocument::writeRaisedRoot(osg::Group* newRoot, std::vector<ChildPlace>& places) {
  osg::ref_ptr<osg::Node> oldRoot = root;
  places.clear();
  while (newRoot->getNumParents() != 0) {
    places.push_back(placeOf(newRoot->getParent(0), newRoot));
    removeFrom(places.back());
  }
  root = newRoot;
  newRoot->addChild(oldRoot.get());
  SceneChange change(SceneChange::NEW_ROOT, newRoot);
  tell(change);
}

void SceneDocument::writeLoweredRoot(osg::Group* newRoot, osg::Node* oldRoot, const std::vector<ChildPlace>& places) {
  newRoot->removeChildren(newRoot->getNumChildren() - 1, 1);
  for (std::vector<ChildPlace>::const_reverse_iterator it = places.rbegin(); it != places.rend(); ++it)
    insertAt(*it, newRoot);
  root = oldRoot;
  SceneChange change(SceneChange::NEW_ROOT, oldRoot);
  tell(change);
}

void SceneDocument::writeTransform(osg::Transform* transform, const TransformValue& value) {
  applyTransformValue(*transform, value);
  asRead.edited(*transform);
  SceneChange change(SceneChange::TRANSFORMED, transform);
  tell(change);
}

void SceneDocument::writeSwitchValue(osg::Switch* switchNode, unsigned int index, bool on) {
  switchNode->setValue(index, on);
  SceneChange change(SceneChange::SWITCHED, switchNode);
  change.first = index;
  tell(change);
}

void SceneDocument::writeMode(osg::Node* owner, osg::StateSet* stateSet, int unit, osg::StateAttribute::GLMode mode,
                              const ModeValue& value) {
  writeModeValue(*stateSet, unit, mode, value);
  SceneChange change(SceneChange::STATE, owner);
  tell(change);
}

void SceneDocument::writeStateSet(osg::Node* owner, osg::StateSet* stateSet) {
  owner->setStateSet(stateSet);
  SceneChange change(SceneChange::STATE, owner);
  tell(change);
}

void SceneDocument::writeMaterial(osg::Node* owner, osg::Material* material, const MaterialValue& value) {
  value.applyTo(*material);
  SceneChange change(SceneChange::STATE, owner);
  tell(change);
}

void SceneDocument::writeTextureUnit(osg::Node* owner, osg::StateSet* stateSet, unsigned int unit,
                                     const TextureUnit& contents) {
  replaceTextureUnit(*stateSet, unit, contents);
  SceneChange change(SceneChange::STATE, owner);
  tell(change);
}

void SceneDocument::writeStateAddition(osg::Node* owner, osg::StateSet* stateSet, const StateAddition& addition,
                                       bool put) {
  if (put)
    putAddition(*stateSet, addition);
  else
    takeAddition(*stateSet, addition);
  SceneChange change(SceneChange::STATE, owner);
  tell(change);
}

void SceneDocument::writeViewLayout(const ViewLayout& layout) {
  restoreViewLayout(canvas, layout);
  SceneChange change(SceneChange::VIEWS);
  tell(change);
}

// The step was made from a property that the object has and a value it
// takes: nothing is written through a name or a type it does not have.
void SceneDocument::writeProperty(osg::Object* object, osg::Object* shown, const std::string& name,
                                  const PropertyValue& value) {
  ObjectProperty property;
  if (!findProperty(*object, name, property) || !::writeProperty(*object, property, value)) return;
  if (osg::Drawable* drawable = dynamic_cast<osg::Drawable*>(shown)) drawable->dirtyDisplayList();
  SceneChange change(SceneChange::PROPERTY, object);
  change.owner = shown;
  tell(change);
}

void SceneDocument::writeBackground(osg::Camera* camera, const osg::Vec4& color) {
  camera->setClearColor(color);
  SceneChange change(SceneChange::VIEWS, camera);
  tell(change);
}

void SceneDocument::writeAmbient(osg::Light* light, const osg::Vec4& color) {
  light->setAmbient(color);
  SceneChange change(SceneChange::VIEWS, light);
  tell(change);
}

// Normals change how the geometries look, as their render state does.
void SceneDocument::writeNormals(const std::vector<std::pair<osg::Geometry*, osg::Array*>>& normals) {
  if (normals.empty()) return;
  for (const std::pair<osg::Geometry*, osg::Array*>& entry : normals) {
    entry.first->setNormalArray(entry.second);
    entry.first->dirtyGLObjects();
  }
  SceneChange change(SceneChange::STATE, normals.front().first);
  tell(change);
}

void SceneDocument::writePrimitivesAside(const std::vector<std::pair<osg::Geometry*, osg::Object*>>& keepers) {
  if (keepers.empty()) return;
  for (const std::pair<osg::Geometry*, osg::Object*>& entry : keepers)
    UndrawnPrimitives::keepAside(*entry.first, entry.second);
  SceneChange change(SceneChange::STATE, keepers.front().first);
  tell(change);
}

void SceneDocument::writeReplacedStateSets(const std::vector<std::pair<osg::Node*, osg::StateSet*>>& stateSets) {
  if (stateSets.empty()) return;
  for (const std::pair<osg::Node*, osg::StateSet*>& entry : stateSets) entry.first->setStateSet(entry.second);
  SceneChange change(SceneChange::STATE, stateSets.front().first);
  tell(change);
}

void SceneDocument::writeImage(osg::Node* owner, osg::Texture* texture, unsigned int index, osg::Image* image) {
  texture->setImage(index, image);
  SceneChange change(SceneChange::STATE, owner);
  tell(change);
}

// The library recompiles the shader, and relinks every program that holds
// it, in each context at the program's next use.
void SceneDocument::writeShaderSource(osg::Node* owner, osg::Shader* shader, const std::string& source) {
  shader->setShaderSource(source);
  SceneChange change(SceneChange::STATE, owner);
  tell(change);
}

void SceneDocument::writeArraysOf(osg::Geometry* geometry, const osg::Geometry& contents) {
  geometry->setVertexArray(const_cast<osg::Array*>(contents.getVertexArray()));
  geometry->setNormalArray(const_cast<osg::Array*>(contents.getNormalArray()));
  geometry->setColorArray(const_cast<osg::Array*>(contents.getColorArray()));
  geometry->setSecondaryColorArray(const_cast<osg::Array*>(contents.getSecondaryColorArray()));
  geometry->setFogCoordArray(const_cast<osg::Array*>(contents.getFogCoordArray()));
  geometry->setTexCoordArrayList(contents.getTexCoordArrayList());
  geometry->setVertexAttribArrayList(contents.getVertexAttribArrayList());
  geometry->dirtyGLObjects();
  geometry->dirtyBound();
  SceneChange change(SceneChange::STATE, geometry);
  tell(change);
}

void SceneDocument::writeRoot(osg::Node* scene, bool isNew) {
  if (isNew) asRead.remember(*scene);
  tellRoot(scene);
}

// Recovery copies

// Each change, whether an edit, an undo or a redo, is in a recovery copy
// soon after. An undo back to the saved state leaves nothing to recover:
// the copy goes, and so does one still being written, which holds a
// version the user took back.
void SceneDocument::scheduleRecoveryCopy() {
  if (!app || history.getDocumentVersion() == copiedVersion) return;
  if (!isModified())
    dropRecoveryCopy();
  else if (recoveryWriter <= 0 && !app->hasTimeout(this, ID_RECOVERY_TIMER))
    app->addTimeout(this, ID_RECOVERY_TIMER, RECOVERY_DELAY_MS);
}

long SceneDocument::onRecoveryTimer(FXObject*, FXSelector, void*) {
  if (recoveryWriter > 0)
    finishRecoveryCopy();
  else if (isModified())
    startRecoveryCopy();
  return 1;
}

// Writing a large scene takes seconds, so another process writes it while
// the window goes on; the window only waits for the process to be made.
void SceneDocument::startRecoveryCopy() {
  copiedVersion = history.getDocumentVersion();
  {
    // The copy is read back with the files looked for beside the document's file.
    ReferenceRemapper references(*root, namesFolder, folderOf(filename));
    const AsReadValues::Shown asReadShown(asRead);
    const FontFileNames::Written fontNames(*root);
    const OwnChildrenFirst loadableOrder(*root);
    recoveryWriter = recovery.startSave(*root, filename.text());
    references.restore();
  }
  if (recoveryWriter > 0) {
    app->addTimeout(this, ID_RECOVERY_TIMER, RECOVERY_POLL_MS);
    return;
  }
  SceneChange change(SceneChange::RECOVERY_PROBLEM);
  change.text = FXStringFormat("Could not write the recovery copy: %s", strerror(errno)).text();
  tell(change);
}

// Changes made while the copy was written go into the next one.
void SceneDocument::finishRecoveryCopy() {
  bool written = false;
  if (!RecoveryStore::saveEnded(recoveryWriter, written)) {
    app->addTimeout(this, ID_RECOVERY_TIMER, RECOVERY_POLL_MS);
    return;
  }
  recoveryWriter = -1;
  if (written) {
    scheduleRecoveryCopy();
    return;
  }
  SceneChange change(SceneChange::RECOVERY_PROBLEM);
  change.text = FXStringFormat("Could not write the recovery copy [%s].", recovery.ownScene().c_str()).text();
  tell(change);
}

// The changes are saved or given up: no copy of them may stay or appear.
// The document as it is now needs none.
void SceneDocument::dropRecoveryCopy() {
  if (recoveryWriter > 0) recovery.cancelSave(recoveryWriter);
  recoveryWriter = -1;
  if (app) app->removeTimeout(this, ID_RECOVERY_TIMER);
  recovery.discard();
  copiedVersion = history.getDocumentVersion();
}

// The history goes first: its steps change the document through it.
SceneDocument::~SceneDocument() {
  history.forgetSteps();
  if (app) app->removeTimeout(this, ID_RECOVERY_TIMER);
  if (recoveryWriter > 0) recovery.cancelSave(recoveryWriter);
}
