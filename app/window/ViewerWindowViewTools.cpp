#include "document/DocumentNames.h"
#include "views/ViewStateManipulator.h"
#include "window/MessageBoxText.h"
#include "window/PictureSizeDialog.h"
#include "window/ViewerWindow.h"

#include <osgDB/Registry>
#include <osgViewer/View>

using namespace FX;

namespace {

const char* const EXPORT_DIALOG_TITLE = "Export Image";
const char* const EXPORT_PATTERNS = "PNG Image (*.png)\nJPEG Image (*.jpg)";

ViewStateManipulator::Look lookOf(FXSelector sel) {
  return static_cast<ViewStateManipulator::Look>(FXSELID(sel) - ViewerWindow::ID_WIREFRAME);
}

// The key shows beside the item, but is no accelerator of the window: it
// belongs to the views, which hear it over the canvas.
void addViewKeyCheck(FXMenuPane* menu, const char* label, const char* key, const char* help, FXObject* target,
                     FXSelector id) {
  FXMenuCheck* item = new FXMenuCheck(menu, FXString(label) + "\t\t" + help, target, id);
  item->setAccelText(key);
}

}

// Each view has its own look: two views can show the same scene shaded and
// as lines side by side. The items act on the view that the keys act on.
void ViewerWindow::buildViewToolItems(FXMenuPane* menu) {
  addViewKeyCheck(menu, "&Wireframe", "W", "Draw the focused view's polygons as lines", this, ID_WIREFRAME);
  addViewKeyCheck(menu, "&Lighting", "L", "Light the focused view", this, ID_LIGHTING);
  addViewKeyCheck(menu, "&Textures", "T", "Show textures in the focused view", this, ID_TEXTURES);
  addViewKeyCheck(menu, "Back-Face &Culling", "C", "Leave out the back faces of polygons in the focused view", this,
                  ID_BACKFACE_CULLING);
  new FXMenuSeparator(menu);
  addViewKeyCheck(menu, "&Statistics", "S",
                  "Show the frame rate over the canvas; S over the canvas goes on to the views' figures", this,
                  ID_STATISTICS);
}

long ViewerWindow::onCmdViewLook(FXObject*, FXSelector sel, void*) {
  ViewStateManipulator* look = ViewStateManipulator::of(viewer->getFocusedView());
  if (!look) return 1;
  look->setOn(lookOf(sel), !look->isOn(lookOf(sel)));
  viewer->requestFrame();
  return 1;
}

long ViewerWindow::onUpdViewLook(FXObject* sender, FXSelector sel, void*) {
  ViewStateManipulator* look = ViewStateManipulator::of(viewer->getFocusedView());
  sender->handle(this, FXSEL(SEL_COMMAND, look ? ID_ENABLE : ID_DISABLE), NULL);
  sender->handle(this, FXSEL(SEL_COMMAND, look && look->isOn(lookOf(sel)) ? ID_CHECK : ID_UNCHECK), NULL);
  return 1;
}

long ViewerWindow::onCmdStatistics(FXObject*, FXSelector, void*) {
  osgViewer::View* view = viewer->getFocusedView();
  if (!view) return 1;
  tarnix::StatsOverlay* overlay = viewer->getStatsOverlay();
  overlay->setShown(!overlay->isShown(), *view);
  viewer->requestFrame();
  return 1;
}

long ViewerWindow::onUpdStatistics(FXObject* sender, FXSelector, void*) {
  sender->handle(this, FXSEL(SEL_COMMAND, viewer->getNumViews() != 0 ? ID_ENABLE : ID_DISABLE), NULL);
  sender->handle(this, FXSEL(SEL_COMMAND, viewer->getStatsOverlay()->isShown() ? ID_CHECK : ID_UNCHECK), NULL);
  return 1;
}

long ViewerWindow::onCmdExportImage(FXObject*, FXSelector, void*) {
  exportImageAs();
  return 1;
}

// The picture is taken before the file dialog shows: it is the view as the
// user chose to export it. At the view's own size it is what the canvas
// shows; at any other it is drawn again off the screen.
bool ViewerWindow::exportImageAs() {
  osgViewer::View* view = viewer->getFocusedView();
  const osg::Viewport* viewport = view && view->getCamera() ? view->getCamera()->getViewport() : NULL;
  if (!viewport) return false;
  const FXint viewWidth = static_cast<FXint>(viewport->width());
  const FXint viewHeight = static_cast<FXint>(viewport->height());
  PictureSizeDialog size(this, viewWidth, viewHeight,
                         FXMAX(viewer->getLargestPicture(), FXMAX(viewWidth, viewHeight)));
  if (!size.execute(PLACEMENT_OWNER)) return false;
  const bool viewSize = size.getPictureWidth() == viewWidth && size.getPictureHeight() == viewHeight;
  osg::ref_ptr<osg::Image> picture = viewSize ? viewer->captureView(view)
                                              : viewer->captureView(view, size.getPictureWidth(), size.getPictureHeight());
  if (!picture.valid()) return false;
  FXFileDialog dialog(this, EXPORT_DIALOG_TITLE);
  dialog.setSelectMode(SELECTFILE_ANY);
  dialog.setPatternList(EXPORT_PATTERNS);
  dialog.setDirectory(loadScenePath);
  if (!dialog.execute(PLACEMENT_OWNER)) return false;
  for (;;) {
    const FXString target = saveAsFileName(dialog.getFilename(), dialog.getPattern());
    if (!FXStat::exists(target) ||
        FXMessageBox::error(
            this, MBOX_YES_NO, "File Already Exists", "%s",
            MessageBoxText::forScreen(this, FXStringFormat("Overwrite existing file [%s]?  ", target.text())).text()) ==
            MBOX_CLICKED_YES)
      return writeImage(*picture, target);
    if (!dialog.execute(PLACEMENT_OWNER)) return false;
  }
}

bool ViewerWindow::writeImage(const osg::Image& picture, const FXString& path) {
  const osgDB::ReaderWriter::WriteResult result = osgDB::Registry::instance()->writeImage(picture, path.text(), NULL);
  if (result.success()) {
    reportStatus("Exported " + path);
    return true;
  }
  const FXString text =
      FXStringFormat("Could not write the image [%s].  \n\n%s\n", path.text(), result.statusMessage().c_str());
  FXMessageBox::error(this, MBOX_OK, "Export Error", "%s", MessageBoxText::forScreen(this, text).text());
  return false;
}
