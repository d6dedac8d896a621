#include "DocumentNames.h"
#include "ReaderWarnings.h"
#include "SafeSceneWriter.h"
#include "SceneFormats.h"
#include "SceneSize.h"
#include "ViewerFoldingList.h"
#include "ViewerWindow.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <osgDB/ReadFile>
#include <osgDB/Registry>
#include <osgUtil/Optimizer>

using namespace FX;

namespace {
const char* const OPEN_DIALOG_TITLE = "Load Scene Data";
const char* const SAVE_DIALOG_TITLE = "Save Scene Data";
const char* const READY_MESSAGE = "Ready.";
}

// The status line says what is being read while the event loop waits for
// the load, and afterwards what came of it, with what the reader warned
// about; a failure leaves the reader's errno for the caller's report.
bool ViewerWindow::loadScene(const char* path) {
  const FXString name = FXPath::name(path);
  showProgress(FXStringFormat("Loading %s...", name.text()));
  getApp()->beginWaitCursor();
  const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  ReaderWarnings warnings;
  osg::ref_ptr<osg::Node> node = osgDB::readNodeFile(std::string(path), osgDB::Registry::instance()->getOptions());
  const int readError = errno;
  if (node.valid()) {
    osgUtil::Optimizer optimizer;
    optimizer.optimize(node.get());
    setRootNode(node.get());
    rebuildTree();
    filename = path;
    modified = false;
  }
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  getApp()->endWaitCursor();
  FXString report(READY_MESSAGE);
  if (node.valid()) {
    const SceneSize size = SceneSize::of(*node);
    report = loadedMessage(name, size.nodes, size.vertices, took.count());
  }
  statusBar->getStatusLine()->setNormalText(withWarnings(report, warnings.lines()));
  errno = readError;
  return node.valid();
}

// Nothing else is painted until the work that follows is done.
void ViewerWindow::showProgress(const FXString& message) {
  statusBar->getStatusLine()->setText(message);
  getApp()->repaint();
}

long ViewerWindow::onUpdSave(FXObject* sender, FXSelector, void*) {
  sender->handle(this, FXSEL(SEL_COMMAND, modified ? ID_ENABLE : ID_DISABLE), NULL);
  return 1;
}

// The close button arrives here too: answering the close message keeps the
// toolkit from closing the window when the user cancels.
long ViewerWindow::onCmdQuit(FXObject*, FXSelector, void*) {
  if (!checkUnsavedChanges()) return 1;
  getApp()->reg().writeStringEntry("SETTINGS", "loadscenepath", loadScenePath.text());
  getApp()->exit(0);
  return 1;
}

long ViewerWindow::onUpdTitle(FXObject*, FXSelector, void*) {
  FXString title = windowTitle(filename, modified);
  handle(this, FXSEL(SEL_COMMAND, ID_SETSTRINGVALUE), &title);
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

// The plug-ins are asked for what they read before the dialog first shows,
// which takes a moment once.
bool ViewerWindow::openScene() {
  FXFileDialog dialog(this, OPEN_DIALOG_TITLE);
  dialog.setSelectMode(SELECTFILE_EXISTING);
  getApp()->beginWaitCursor();
  dialog.setPatternList(SceneFormats::openPatternList(SceneFormats::readableExtensions()));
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

bool ViewerWindow::loadAndReport(const FXString& path) {
  const bool loaded = loadScene(path.text());
  const int error = errno;
  if (!loaded)
    FXMessageBox::error(this, MBOX_OK, "Load Error",
                        "Could not load file [%s].  \nThe system reported the following error:\n\n%s\n", path.text(),
                        strerror(error));
  return loaded;
}

bool ViewerWindow::saveScene(const char* path) {
  if (!SafeSceneWriter(path).write(*root)) return false;
  modified = false;
  return true;
}

bool ViewerWindow::saveAndReport(const FXString& path) {
  getApp()->beginWaitCursor();
  const bool saved = saveScene(path.text());
  const int error = errno;
  getApp()->endWaitCursor();
  if (saved) statusBar->getStatusLine()->setNormalText(savedMessage(path));
  if (!saved)
    FXMessageBox::error(this, MBOX_OK, "Save Error",
                        "Could not save file [%s].  \nThe system reported the following error:\n\n%s\n", path.text(),
                        strerror(error));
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

bool ViewerWindow::checkUnsavedChanges() {
  if (!modified) return true;
  switch (FXMessageBox::error(this, MBOX_YES_NO_CANCEL, "Save Changes",
                              "Save changes to current scene before proceeding?  ")) {
    case MBOX_CLICKED_YES:
      return saveSceneAs();
    case MBOX_CLICKED_NO:
      return true;
    default:
      return false;
  }
}
