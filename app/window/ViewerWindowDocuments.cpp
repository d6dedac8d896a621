#include "document/DesktopRecentFiles.h"
#include "document/DocumentNames.h"
#include "document/FormatLoss.h"
#include "document/SceneFormats.h"
#include "document/SceneSize.h"
#include "document/ShownText.h"
#include "problems/ProblemsWindow.h"
#include "reading/FormatScan.h"
#include "panels/ColorConversion.h"
#include "window/MessageBoxText.h"
#include "window/SaveOptionsPanel.h"
#include "window/ViewerWindow.h"
#include "window/WarningsButton.h"

#include <cerrno>
#include <chrono>
#include <osgViewer/View>

using namespace FX;

namespace {
const char* const OPEN_DIALOG_TITLE = "Load Scene Data";
const char* const SAVE_DIALOG_TITLE = "Save Scene Data";
const char* const COPY_DIALOG_TITLE = "Save a Copy";
const char* const READY_MESSAGE = "Ready.";
}

// The status line says what is being read while the event loop waits for
// the load, and afterwards what came of it, with what the reader warned
// about.
bool ViewerWindow::loadScene(const char* path) {
  const FXString name = shownText(FXPath::name(path));
  showProgress(FXStringFormat("Loading %s...", name.text()));
  getApp()->beginWaitCursor();
  const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  std::vector<std::string> warnings;
  const bool loaded = document.load(path, this, warnings);
  if (loaded) rememberRecentFile(path);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  getApp()->endWaitCursor();
  FXString report(READY_MESSAGE);
  if (loaded) {
    const SceneSize size = SceneSize::of(*document.getRoot());
    report = loadedMessage(name, size.nodes, size.vertices, took.count());
  }
  report = withWarnings(report, warnings);
  warningsButton->showWarnings(path, warnings);
  statusBar->getStatusLine()->setNormalText(report);
  statusBar->getStatusLine()->setText(report);
  if (loaded) problemsWindow->checkLoaded();
  showLoadEnded();
  document.prepareReader();
  return loaded;
}

namespace {

// Paint a window's children and theirs now, all but one; a window that a
// dialog covered has the dialog's picture until it is painted.
void paintAllBut(FXWindow* window, const FXWindow* left) {
  for (FXWindow* child = window->getFirst(); child; child = child->getNext()) {
    if (child == left || !child->shown()) continue;
    child->update();
    child->repaint();
    paintAllBut(child, left);
  }
}

}

// The title, the tree, the panel and the status line show the outcome in
// one go, and the place where the loading dialog was is painted over,
// before the first frame of the scene is drawn: that frame may take long,
// and the toolkit would bring the title and the paint only when its event
// loop is idle again, the tree's new rows last. Until that frame is drawn
// the canvas shows the first view's background, neither the old scene nor
// the dialog.
void ViewerWindow::showLoadEnded() {
  onUpdTitle(this, FXSEL(SEL_UPDATE, ID_TITLE), NULL);
  layout();
  paintAllBut(this, canvas);
  if (canvas->getNumViews() != 0) {
    FXDCWindow dc(canvas);
    dc.setForeground(vec4ToColor(canvas->getView(0)->getCamera()->getClearColor()));
    dc.fillRectangle(0, 0, canvas->getWidth(), canvas->getHeight());
  }
  getApp()->flush();
}

// Nothing else is painted until the work that follows is done. The message
// is the line's normal text too: the line goes back to its normal text
// whenever the event loop, waiting for the reader, updates the widgets.
void ViewerWindow::showProgress(const FXString& message) {
  statusBar->getStatusLine()->setNormalText(message);
  statusBar->getStatusLine()->setText(message);
  getApp()->repaint();
}

long ViewerWindow::onUpdSave(FXObject* sender, FXSelector, void*) {
  sender->handle(this, FXSEL(SEL_COMMAND, document.isModified() ? ID_ENABLE : ID_DISABLE), NULL);
  return 1;
}

// The close button arrives here too: answering the close message keeps the
// toolkit from closing the window when the user cancels.
long ViewerWindow::onCmdQuit(FXObject*, FXSelector, void*) {
  if (!checkUnsavedChanges()) return 1;
  document.discardRecoveryCopy();
  getApp()->reg().writeStringEntry("SETTINGS", "loadscenepath", loadScenePath.text());
  rememberedLayout.store(getApp()->reg());
  getApp()->exit(0);
  return 1;
}

long ViewerWindow::onUpdTitle(FXObject*, FXSelector, void*) {
  FXString title = windowTitle(document.getFilename(), document.isModified());
  handle(this, FXSEL(SEL_COMMAND, ID_SETSTRINGVALUE), &title);
  return 1;
}

long ViewerWindow::onCmdOpen(FXObject*, FXSelector, void*) {
  if (checkUnsavedChanges()) openScene();
  return 1;
}

// A scene that came from no file has no name to save under yet. A file of
// a format that cannot hold the scene is asked about at every save.
long ViewerWindow::onCmdSave(FXObject*, FXSelector, void*) {
  bool lossy = false;
  if (document.getFilename().empty())
    saveSceneAs();
  else if (acceptLoss(document.getFilename(), lossy))
    saveAndReport(document.getFilename());
  return 1;
}

long ViewerWindow::onCmdSaveAs(FXObject*, FXSelector, void*) {
  saveSceneAs();
  return 1;
}

long ViewerWindow::onCmdSaveCopy(FXObject*, FXSelector, void*) {
  saveCopyAs();
  return 1;
}

// What the plug-ins read is found at start-up, or kept from an earlier
// start. A dialog asked for before the first scan has ended does not wait
// for it: it offers the common formats, and the next dialog all of them.
bool ViewerWindow::openScene() {
  FXFileDialog dialog(this, OPEN_DIALOG_TITLE);
  dialog.setSelectMode(SELECTFILE_EXISTING);
  const std::chrono::milliseconds patience(10);
  dialog.setPatternList(SceneFormats::openPatternList(FormatScan::ofThisProgram().extensionsWithin(patience)));
  dialog.setDirectory(dialogDirectory());
  if (!dialog.execute(PLACEMENT_OWNER)) return false;
  for (;;) {
    const FXString file = dialog.getFilename();
    const FXString directory = dialog.getDirectory();
    if (FXStat::isReadable(file)) {
      if (loadAndReport(file)) loadScenePath = directory;
      return true;
    }
    const FXString text = FXStringFormat("The file [%s] is read protected.  ", file.text());
    FXMessageBox::error(this, MBOX_OK, "Load Error", "%s", MessageBoxText::forScreen(this, text).text());
    if (!dialog.execute(PLACEMENT_OWNER)) return false;
  }
}

// The files a user looks for next are most often beside the scene: a
// scene without a file has only the folder last opened from.
FXString ViewerWindow::dialogDirectory() const {
  const FXString& file = document.getFilename();
  return file.empty() ? loadScenePath : FXPath::directory(FXPath::absolute(file));
}

// A load that the user cancelled needs no box.
bool ViewerWindow::loadAndReport(const FXString& path) {
  const bool loaded = loadScene(path.text());
  if (!loaded && !document.getLoadError().empty()) showLoadError(path);
  return loaded;
}

void ViewerWindow::showLoadError(const FXString& path) {
  const FXString text = FXStringFormat("Could not load file [%s].  \nThe system reported the following error:\n\n%s\n",
                                       path.text(), document.getLoadError().text());
  FXMessageBox::error(this, MBOX_OK, "Load Error", "%s", MessageBoxText::forScreen(this, text).text());
}

bool ViewerWindow::saveScene(const char* path) {
  std::string completeCopy;
  return writeDocument(path, completeCopy, WRITE_SAVE);
}

// A write that broke off while copying over the file names where the
// complete scene was left. An export or a copy is no document of the File
// menu's list, which the user reopens to go on: the desktop's list has it,
// for the file choosers of whatever it was made for.
bool ViewerWindow::writeDocument(const char* path, std::string& completeCopy, WriteKind kind) {
  const std::string options = SaveOptionsPanel::rememberedFor(getApp()->reg(), path);
  if (!(kind == WRITE_SAVE ? document.save(path, completeCopy, options) : document.exportTo(path, completeCopy, options)))
    return false;
  if (kind == WRITE_SAVE)
    rememberRecentFile(path);
  else
    shareRecentFile(path);
  return true;
}

bool ViewerWindow::saveAndReport(const FXString& path, WriteKind kind) {
  std::vector<std::string> externalFiles;
  bool externalEditsLeftOut = false;
  if (!settleExternalEdits(path, externalFiles, externalEditsLeftOut)) return false;
  getApp()->beginWaitCursor();
  std::string completeCopy;
  const bool saved = writeDocument(path.text(), completeCopy, kind);
  const int error = errno;
  getApp()->endWaitCursor();
  const FXString shown = shownText(path);
  FXString done =
      kind == WRITE_SAVE ? savedMessage(shown) : kind == WRITE_EXPORT ? exportedMessage(shown) : copiedMessage(shown);
  if (!externalFiles.empty()) done += externalFilesText(externalFiles, !externalEditsLeftOut);
  if (saved && externalEditsLeftOut && kind == WRITE_SAVE) document.keepChangeMark();
  if (saved) statusBar->getStatusLine()->setNormalText(done);
  if (!saved)
    FXMessageBox::error(this, MBOX_OK, "Save Error", "%s",
                        MessageBoxText::forScreen(this, saveErrorText(path, error, completeCopy.c_str()) +
                                                            saveFailureDetails(error, document.getWriterMessages()))
                            .text());
  return saved;
}

// The check costs a walk through the scene for the library's own formats,
// and a write and read-back for the others. A writer that refuses the
// scene is left to the save, which says why.
bool ViewerWindow::acceptLoss(const FXString& path, bool& lossy) {
  getApp()->beginWaitCursor();
  const FormatLoss loss = FormatLoss::ofSaving(*document.getRoot(), path.text());
  getApp()->endWaitCursor();
  lossy = !loss.none();
  if (!lossy) return true;
  const bool ownFile = path == document.getFilename();
  return FXMessageBox::error(this, MBOX_YES_NO, "Format Cannot Hold the Scene", "%s",
                             lossQuestion(path, loss.describe(), ownFile).text()) == MBOX_CLICKED_YES;
}

// The files that the scene loads parts from are the user's own, perhaps
// shared with other scenes: they are written only when the user says so,
// each as safely as the scene's own file, and the first that cannot be
// written stops the save before the scene's file is touched. What a file's
// format cannot hold of its part is said beside it. The files come back in
// files, written or left out. False: the user cancelled, or a file could
// not be written.
bool ViewerWindow::settleExternalEdits(const FXString& path, std::vector<std::string>& files, bool& leftOut) {
  const std::vector<ExternalEdits::EditedFile> edited = document.editedExternalFiles();
  if (edited.empty()) return true;
  getApp()->beginWaitCursor();
  std::vector<std::string> lines;
  for (const ExternalEdits::EditedFile& file : edited)
    lines.push_back(file.path + externalFileLoss(FormatLoss::ofSaving(*file.content, file.path)));
  getApp()->endWaitCursor();
  const FXuint answer = FXMessageBox::error(this, MBOX_YES_NO_CANCEL, "Edits in Other Files", "%s",
                                            MessageBoxText::forScreen(this, externalEditsQuestion(path, lines)).text());
  if (answer != MBOX_CLICKED_YES && answer != MBOX_CLICKED_NO) return false;
  for (const ExternalEdits::EditedFile& file : edited) files.push_back(file.path);
  leftOut = answer == MBOX_CLICKED_NO;
  if (leftOut) return true;
  getApp()->beginWaitCursor();
  std::string failed, completeCopy;
  const bool allWritten = document.writeExternalFiles(edited, failed, completeCopy);
  const int error = errno;
  getApp()->endWaitCursor();
  if (!allWritten) {
    FXMessageBox::error(this, MBOX_OK, "Save Error", "%s",
                        MessageBoxText::forScreen(this, saveErrorText(failed.c_str(), error, completeCopy.c_str()) +
                                                            saveFailureDetails(error, document.getWriterMessages()))
                            .text());
    return false;
  }
  return true;
}

// The dialog asks how the chosen format is to be written, and every write
// of that format keeps the answers. A format that cannot hold the scene
// makes the file an export: the document stays what it was, with its own
// file and its change mark, so that Save keeps writing the whole scene
// there and the title and the guard still tell of changes that no file
// holds whole.
bool ViewerWindow::saveSceneAs() {
  FXFileDialog dialog(this, SAVE_DIALOG_TITLE);
  dialog.setSelectMode(SELECTFILE_ANY);
  dialog.setPatternList(SceneFormats::savePatternList());
  if (document.getFilename().empty())
    dialog.setDirectory(loadScenePath);
  else
    dialog.setFilename(document.getFilename());
  SaveOptionsPanel* writerOptions = new SaveOptionsPanel(&dialog, getApp()->reg());
  FXString target;
  bool lossy = false;
  if (!chooseSaveTarget(dialog, target, lossy)) return false;
  writerOptions->remember(target);
  if (saveAndReport(target, lossy && target != document.getFilename() ? WRITE_EXPORT : WRITE_SAVE))
    loadScenePath = dialog.getDirectory();
  return true;
}

// A copy is written as a save is, with the same questions and through the
// same safe writer, but the user goes on with the document where it was:
// its file, its change mark and its place in the File menu stay, and so
// does the Open dialog's directory. The dialog starts beside the document.
bool ViewerWindow::saveCopyAs() {
  FXFileDialog dialog(this, COPY_DIALOG_TITLE);
  dialog.setSelectMode(SELECTFILE_ANY);
  dialog.setPatternList(SceneFormats::savePatternList());
  dialog.setDirectory(document.getFilename().empty() ? loadScenePath : FXPath::directory(document.getFilename()));
  SaveOptionsPanel* writerOptions = new SaveOptionsPanel(&dialog, getApp()->reg());
  FXString target;
  bool lossy = false;
  if (!chooseSaveTarget(dialog, target, lossy)) return false;
  writerOptions->remember(target);
  saveAndReport(target, WRITE_COPY);
  return true;
}

// The name typed gets the chosen pattern's extension; an existing file
// and a format that cannot hold the scene are asked about, and No brings
// the dialog back. False when the user cancels the dialog.
bool ViewerWindow::chooseSaveTarget(FXFileDialog& dialog, FXString& target, bool& lossy) {
  if (!dialog.execute(PLACEMENT_OWNER)) return false;
  for (;;) {
    target = saveAsFileName(dialog.getFilename(), dialog.getPattern());
    lossy = false;
    if ((!FXStat::exists(target) ||
         FXMessageBox::error(
             this, MBOX_YES_NO, "File Already Exists", "%s",
             MessageBoxText::forScreen(this, FXStringFormat("Overwrite existing file [%s]?  ", target.text())).text()) ==
             MBOX_CLICKED_YES) &&
        acceptLoss(target, lossy))
      return true;
    if (!dialog.execute(PLACEMENT_OWNER)) return false;
  }
}

// After Yes the caller goes on only once the changes are safe in a file: a
// write that failed leaves them in the window alone.
bool ViewerWindow::checkUnsavedChanges() {
  if (!document.isModified()) return true;
  switch (FXMessageBox::error(this, MBOX_YES_NO_CANCEL, "Save Changes",
                              "Save changes to current scene before proceeding?  ")) {
    case MBOX_CLICKED_YES:
      return saveSceneAs() && !document.isModified();
    case MBOX_CLICKED_NO:
      return true;
    default:
      return false;
  }
}

bool ViewerWindow::offerRecovery() {
  const std::vector<RecoveryStore::Copy> orphans = document.getRecovery().orphans();
  for (const RecoveryStore::Copy& copy : orphans) {
    if (!copy.readable) {
      reportStatus(unreadableRecoveryText(copy.scene.c_str(), RecoveryStore::setAside(copy).c_str()));
      continue;
    }
    switch (FXMessageBox::error(this, MBOX_YES_NO_CANCEL, "Recover Scene", "%s",
                                MessageBoxText::forScreen(this, recoveryQuestion(copy.document.c_str())).text())) {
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

bool ViewerWindow::restoreRecoveryCopy(const RecoveryStore::Copy& copy) {
  getApp()->beginWaitCursor();
  const bool restored = document.restore(copy);
  getApp()->endWaitCursor();
  reportStatus(restored ? recoveredText(copy.document.c_str())
                        : unreadableRecoveryText(copy.scene.c_str(), RecoveryStore::setAside(copy).c_str()));
  return restored;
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
// The desktop's list is shared with every other application's file
// chooser; when it cannot be read or written the editor's own list still
// has the file, and nothing is said.
void ViewerWindow::rememberRecentFile(const FXString& path) {
  recentFiles.appendFile(FXPath::absolute(path));
  getApp()->reg().write();
  shareRecentFile(path);
}

void ViewerWindow::shareRecentFile(const FXString& path) {
  DesktopRecentFiles::add(DesktopRecentFiles::listFile(), FXPath::absolute(path).text(), std::chrono::system_clock::now());
}

void ViewerWindow::forgetRecentFile(const FXString& path) {
  recentFiles.removeFile(path);
  getApp()->reg().write();
}
