#include "BoundedNotifyHandler.h"
#include "DocumentNames.h"
#include "FormatScan.h"
#include "IsolatedReader.h"
#include "ReaderProgress.h"
#include "SafeSceneWriter.h"
#include "SceneFileCheck.h"
#include "SceneFormats.h"
#include "SceneSize.h"
#include "ViewerFoldingList.h"
#include "ViewerWindow.h"

#include <cerrno>
#include <chrono>
#include <cstring>

using namespace FX;

namespace {
const char* const OPEN_DIALOG_TITLE = "Load Scene Data";
const char* const SAVE_DIALOG_TITLE = "Save Scene Data";
const char* const READY_MESSAGE = "Ready.";
}

// The status line says what is being read while the event loop waits for
// the load, and afterwards what came of it, with what the reader warned
// about. The reader runs in a process of its own: whatever it does, this
// window's document stays as it was unless a scene comes back.
bool ViewerWindow::loadScene(const char* path) {
  loadError = notRegularFileReason(path).c_str();
  if (!loadError.empty()) return false;
  const FXString name = FXPath::name(path);
  showProgress(FXStringFormat("Loading %s...", name.text()));
  getApp()->beginWaitCursor();
  const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  BoundedNotifyHandler::renewInstalled();
  IsolatedReader reader;
  if (reader.start(path, &spareReader)) ReaderProgress(reader, this, FXStringFormat("Reading %s...", name.text())).run();
  osg::ref_ptr<osg::Node> node = reader.scene();
  loadError = reader.error().c_str();
  if (node.valid()) {
    setRootNode(node.get());
    rebuildTree();
    filename = path;
    undoList.reset();
    rememberRecentFile(path);
    dropRecoveryCopy();
  }
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  getApp()->endWaitCursor();
  FXString report(READY_MESSAGE);
  if (node.valid()) {
    const SceneSize size = SceneSize::of(*node);
    report = loadedMessage(name, size.nodes, size.vertices, took.count());
  }
  statusBar->getStatusLine()->setNormalText(withWarnings(report, reader.warnings()));
  prepareReader();
  return node.valid();
}

void ViewerWindow::prepareReader() {
  spareReader.prepare();
}

// Nothing else is painted until the work that follows is done.
void ViewerWindow::showProgress(const FXString& message) {
  statusBar->getStatusLine()->setText(message);
  getApp()->repaint();
}

long ViewerWindow::onUpdSave(FXObject* sender, FXSelector, void*) {
  sender->handle(this, FXSEL(SEL_COMMAND, isModified() ? ID_ENABLE : ID_DISABLE), NULL);
  return 1;
}

// The close button arrives here too: answering the close message keeps the
// toolkit from closing the window when the user cancels.
long ViewerWindow::onCmdQuit(FXObject*, FXSelector, void*) {
  if (!checkUnsavedChanges()) return 1;
  dropRecoveryCopy();
  getApp()->reg().writeStringEntry("SETTINGS", "loadscenepath", loadScenePath.text());
  getApp()->exit(0);
  return 1;
}

long ViewerWindow::onUpdTitle(FXObject*, FXSelector, void*) {
  FXString title = windowTitle(filename, isModified());
  handle(this, FXSEL(SEL_COMMAND, ID_SETSTRINGVALUE), &title);
  scheduleRecoveryCopy();
  return 1;
}

long ViewerWindow::onCmdOpen(FXObject*, FXSelector, void*) {
  if (checkUnsavedChanges()) openScene();
  return 1;
}

// A scene that came from no file has no name to save under yet.
long ViewerWindow::onCmdSave(FXObject*, FXSelector, void*) {
  if (filename.empty())
    saveSceneAs();
  else
    saveAndReport(filename);
  return 1;
}

long ViewerWindow::onCmdSaveAs(FXObject*, FXSelector, void*) {
  saveSceneAs();
  return 1;
}

// What the plug-ins read is found at start-up: only a dialog asked for
// within the first second or two waits for the rest of the scan.
bool ViewerWindow::openScene() {
  FXFileDialog dialog(this, OPEN_DIALOG_TITLE);
  dialog.setSelectMode(SELECTFILE_EXISTING);
  getApp()->beginWaitCursor();
  dialog.setPatternList(SceneFormats::openPatternList(FormatScan::ofThisProgram().extensions()));
  getApp()->endWaitCursor();
  dialog.setDirectory(loadScenePath);
  if (!dialog.execute(PLACEMENT_OWNER)) return false;
  for (;;) {
    const FXString file = dialog.getFilename();
    const FXString directory = dialog.getDirectory();
    if (FXStat::isReadable(file)) {
      if (loadAndReport(file)) loadScenePath = directory;
      return true;
    }
    FXMessageBox::error(this, MBOX_OK, "Load Error", "The file [%s] is read protected.  ", file.text());
    if (!dialog.execute(PLACEMENT_OWNER)) return false;
  }
}

// A load that the user cancelled needs no box.
bool ViewerWindow::loadAndReport(const FXString& path) {
  const bool loaded = loadScene(path.text());
  if (!loaded && !loadError.empty()) showLoadError(path);
  return loaded;
}

void ViewerWindow::showLoadError(const FXString& path) {
  FXMessageBox::error(this, MBOX_OK, "Load Error",
                      "Could not load file [%s].  \nThe system reported the following error:\n\n%s\n", path.text(),
                      loadError.text());
}

bool ViewerWindow::saveScene(const char* path) {
  std::string completeCopy;
  return writeDocument(path, completeCopy);
}

// A write that broke off while copying over the file names where the
// complete scene was left.
bool ViewerWindow::writeDocument(const char* path, std::string& completeCopy) {
  SafeSceneWriter writer(path);
  const bool written = writer.write(*root);
  completeCopy = writer.completeCopy();
  if (!written) return false;
  undoList.markSaved();
  rememberRecentFile(path);
  dropRecoveryCopy();
  return true;
}

bool ViewerWindow::saveAndReport(const FXString& path) {
  getApp()->beginWaitCursor();
  std::string completeCopy;
  const bool saved = writeDocument(path.text(), completeCopy);
  const int error = errno;
  getApp()->endWaitCursor();
  if (saved) statusBar->getStatusLine()->setNormalText(savedMessage(path));
  if (!saved)
    FXMessageBox::error(this, MBOX_OK, "Save Error", "%s", saveErrorText(path, error, completeCopy.c_str()).text());
  return saved;
}

bool ViewerWindow::saveSceneAs() {
  FXFileDialog dialog(this, SAVE_DIALOG_TITLE);
  dialog.setSelectMode(SELECTFILE_ANY);
  dialog.setPatternList(SceneFormats::savePatternList());
  if (filename.empty())
    dialog.setDirectory(loadScenePath);
  else
    dialog.setFilename(filename);
  if (!dialog.execute(PLACEMENT_OWNER)) return false;
  for (;;) {
    const FXString directory = dialog.getDirectory();
    const FXString target = saveAsFileName(dialog.getFilename(), dialog.getPattern());
    if (!FXStat::exists(target) ||
        FXMessageBox::error(this, MBOX_YES_NO, "File Already Exists", "Overwrite existing file [%s]?  ",
                            target.text()) == MBOX_CLICKED_YES) {
      if (saveAndReport(target)) {
        loadScenePath = directory;
        filename = target;
      }
      return true;
    }
    if (!dialog.execute(PLACEMENT_OWNER)) return false;
  }
}

// After Yes the caller goes on only once the changes are safe in a file: a
// write that failed leaves them in the window alone.
bool ViewerWindow::checkUnsavedChanges() {
  if (!isModified()) return true;
  switch (FXMessageBox::error(this, MBOX_YES_NO_CANCEL, "Save Changes",
                              "Save changes to current scene before proceeding?  ")) {
    case MBOX_CLICKED_YES:
      return saveSceneAs() && !isModified();
    case MBOX_CLICKED_NO:
      return true;
    default:
      return false;
  }
}

namespace {
// From a change to the start of its recovery copy.
const FXuint RECOVERY_DELAY_MS = 2000;
// How often a copy being written is looked after.
const FXuint RECOVERY_POLL_MS = 100;
}

// Asked on every update of the window, so that each change, whether an
// edit, an undo or a redo, is in a recovery copy soon after. An undo back
// to the saved state leaves nothing to recover: the copy goes, and so does
// one still being written, which holds a version the user took back.
void ViewerWindow::scheduleRecoveryCopy() {
  if (undoList.getDocumentVersion() == copiedVersion) return;
  if (!isModified())
    dropRecoveryCopy();
  else if (recoveryWriter <= 0 && !getApp()->hasTimeout(this, ID_RECOVERY_TIMER))
    getApp()->addTimeout(this, ID_RECOVERY_TIMER, RECOVERY_DELAY_MS);
}

long ViewerWindow::onRecoveryTimer(FXObject*, FXSelector, void*) {
  if (recoveryWriter > 0)
    finishRecoveryCopy();
  else if (isModified())
    startRecoveryCopy();
  return 1;
}

// Writing a large scene takes seconds, so another process writes it while
// the window goes on; the window only waits for the process to be made.
void ViewerWindow::startRecoveryCopy() {
  copiedVersion = undoList.getDocumentVersion();
  recoveryWriter = recovery.startSave(*root, filename.text());
  if (recoveryWriter > 0)
    getApp()->addTimeout(this, ID_RECOVERY_TIMER, RECOVERY_POLL_MS);
  else
    reportStatus(FXStringFormat("Could not write the recovery copy: %s", strerror(errno)));
}

// Changes made while the copy was written go into the next one.
void ViewerWindow::finishRecoveryCopy() {
  bool written = false;
  if (!RecoveryStore::saveEnded(recoveryWriter, written)) {
    getApp()->addTimeout(this, ID_RECOVERY_TIMER, RECOVERY_POLL_MS);
    return;
  }
  recoveryWriter = -1;
  if (!written) reportStatus(FXStringFormat("Could not write the recovery copy [%s].", recovery.ownScene().c_str()));
}

// The changes are saved or given up: no copy of them may stay or appear.
// The document as it is now needs none.
void ViewerWindow::dropRecoveryCopy() {
  if (recoveryWriter > 0) recovery.cancelSave(recoveryWriter);
  recoveryWriter = -1;
  getApp()->removeTimeout(this, ID_RECOVERY_TIMER);
  recovery.discard();
  copiedVersion = undoList.getDocumentVersion();
}

bool ViewerWindow::offerRecovery() {
  const std::vector<RecoveryStore::Copy> orphans = recovery.orphans();
  for (const RecoveryStore::Copy& copy : orphans) {
    if (!copy.readable) {
      reportStatus(unreadableRecoveryText(copy.scene.c_str(), RecoveryStore::setAside(copy).c_str()));
      continue;
    }
    switch (FXMessageBox::error(this, MBOX_YES_NO_CANCEL, "Recover Scene", "%s",
                                recoveryQuestion(copy.document.c_str()).text())) {
      case MBOX_CLICKED_YES:
        if (restoreRecoveryCopy(copy)) return true;
        break;
      case MBOX_CLICKED_NO:
        RecoveryStore::remove(copy);
        break;
      default:
        return false;
    }
  }
  return false;
}

// The copy is the scene as the user left it: it is shown as it was read,
// and stays this editor's copy.
bool ViewerWindow::restoreRecoveryCopy(const RecoveryStore::Copy& copy) {
  getApp()->beginWaitCursor();
  osg::ref_ptr<osg::Node> node = RecoveryStore::read(copy);
  if (node.valid()) {
    setRootNode(node.get());
    rebuildTree();
    filename = copy.document.c_str();
    undoList.reset();
    undoList.markModified();
    recovery.adopt(copy);
  }
  getApp()->endWaitCursor();
  reportStatus(node.valid() ? recoveredText(copy.document.c_str())
                            : unreadableRecoveryText(copy.scene.c_str(), RecoveryStore::setAside(copy).c_str()));
  return node.valid();
}

void ViewerWindow::reportStatus(const FXString& message) {
  statusBar->getStatusLine()->setNormalText(message);
}

// A scene from the list loads as one chosen in the Open dialog; one that
// can no longer be read because it is gone leaves the list.
long ViewerWindow::onCmdRecentFile(FXObject*, FXSelector, void* ptr) {
  const FXString path = static_cast<const char*>(ptr);
  if (!checkUnsavedChanges()) return 1;
  if (loadAndReport(path))
    loadScenePath = FXPath::directory(path);
  else if (!FXStat::exists(path))
    forgetRecentFile(path);
  return 1;
}

// The toolkit writes its settings file only when the application exits:
// the list is written as soon as it changes, so that a crash keeps it.
void ViewerWindow::rememberRecentFile(const FXString& path) {
  recentFiles.appendFile(FXPath::absolute(path));
  getApp()->reg().write();
}

void ViewerWindow::forgetRecentFile(const FXString& path) {
  recentFiles.removeFile(path);
  getApp()->reg().write();
}
