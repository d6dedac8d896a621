/*
 * Gives the focused view its drawing choices, the statistics overlay and the export of its
 * picture. Command handlers look up the view's ViewStateManipulator, change it and request a
 * frame, while the update handlers read the same object back to set each item's check and enabled
 * state, so menu and keys agree without a copy of the state here. The overlay is shared by the
 * whole canvas. Export runs in a fixed order: size, capture, file name, overwrite question, write;
 * cancelling the size or file dialog ends it with nothing written.
 */
#include "document/DocumentNames.h"
#include "views/ViewStateManipulator.h"
#include "window/MessageBoxText.h"
#include "window/PictureSizeDialog.h"
#include "window/ViewerWindow.h"

#include <osg/PolygonMode>
#include <osgDB/Registry>
#include <osgViewer/View>

using namespace FX;

namespace {

const char* const EXPORT_DIALOG_TITLE = "Export Image";
// FOX takes one pattern per line, and the first is the one a new dialog starts with.
const char* const EXPORT_PATTERNS = "PNG Image (*.png)\nJPEG Image (*.jpg)";

// The cast holds only while the ids from ID_LIGHTING on stand in the order of the Look values:
// ID_LIGHTING itself gives 0, the id after it 1. A new look needs its id at the matching place.
ViewStateManipulator::Look lookOf(FXSelector sel) {
  return static_cast<ViewStateManipulator::Look>(FXSELID(sel) - ViewerWindow::ID_LIGHTING);
}

const osg::PolygonMode::Mode POLYGON_MODES[] = {osg::PolygonMode::FILL, osg::PolygonMode::LINE,
                                                osg::PolygonMode::POINT};

// The id's distance from ID_POLYGON_FILL is the index, so ID_POLYGON_FILL gives entry 0, FILL.
// Nothing checks the range: map no ids here beyond the three that the table covers.
osg::PolygonMode::Mode polygonModeOf(FXSelector sel) {
  return POLYGON_MODES[FXSELID(sel) - ViewerWindow::ID_POLYGON_FILL];
}

}

// Each view has its own look: two views can show the same scene shaded and
// as lines side by side. The items act on the view that the keys act on.
// The keys are the window's accelerators, so that they act wherever the
// window has the keys but in a field being typed into; S goes on through
// the library's pages of figures, while its item shows or hides them.
void ViewerWindow::buildViewToolItems(FXMenuPane* menu) {
  // A FOX cascade item does not own the pane it opens, so the window keeps the pointer itself.
  polygonModeMenu = new FXMenuPane(this, 0);
  new FXMenuRadio(polygonModeMenu, "&Fill\t\tDraw the focused view's polygons filled", this, ID_POLYGON_FILL);
  new FXMenuRadio(polygonModeMenu, "&Wireframe\t\tDraw the focused view's polygons as lines", this, ID_POLYGON_LINE);
  new FXMenuRadio(polygonModeMenu, "&Points\t\tDraw the focused view's polygons as points", this, ID_POLYGON_POINT);
  new FXMenuCascade(menu, "&Polygon Mode", NULL, polygonModeMenu);
  new FXMenuCommand(menu, "&Next Polygon Mode\tW\tGo on from fill to wireframe to points in the focused view", NULL,
                    this, ID_NEXT_POLYGON_MODE);
  new FXMenuCheck(menu, "&Lighting\tL\tLight the focused view", this, ID_LIGHTING);
  new FXMenuCheck(menu, "&Textures\tT\tShow textures in the focused view", this, ID_TEXTURES);
  new FXMenuCheck(menu, "Back-Face &Culling\tC\tLeave out the back faces of polygons in the focused view", this,
                  ID_BACKFACE_CULLING);
  new FXMenuSeparator(menu);
  FXMenuCheck* statistics = new FXMenuCheck(
      menu, "&Statistics\t\tShow the frame rate over the canvas; S goes on to the views' figures", this, ID_STATISTICS);
  // This text is only displayed. The empty key part in the item's label leaves S unbound, so that
  // the next line can bind it to a different command than the item's own.
  statistics->setAccelText("S");
  getAccelTable()->addAccel(parseAccel("S"), this, FXSEL(SEL_COMMAND, ID_NEXT_STATISTICS_PAGE));
}

long ViewerWindow::onCmdViewLook(FXObject*, FXSelector sel, void*) {
  ViewStateManipulator* look = ViewStateManipulator::of(canvas->getFocusedView());
  if (!look) return 1;
  // The new state is the opposite of what the view holds, not of what the item shows, so a key
  // press works even before the menu has been updated.
  look->setOn(lookOf(sel), !look->isOn(lookOf(sel)));
  canvas->requestFrame();
  return 1;
}

long ViewerWindow::onUpdViewLook(FXObject* sender, FXSelector sel, void*) {
  ViewStateManipulator* look = ViewStateManipulator::of(canvas->getFocusedView());
  sender->handle(this, FXSEL(SEL_COMMAND, look ? ID_ENABLE : ID_DISABLE), NULL);
  // Without a look the item is both disabled and unchecked, so no check mark stays behind from a
  // view that had one.
  sender->handle(this, FXSEL(SEL_COMMAND, look && look->isOn(lookOf(sel)) ? ID_CHECK : ID_UNCHECK), NULL);
  return 1;
}

long ViewerWindow::onCmdPolygonMode(FXObject*, FXSelector sel, void*) {
  ViewStateManipulator* look = ViewStateManipulator::of(canvas->getFocusedView());
  if (!look) return 1;
  look->setPolygonMode(polygonModeOf(sel));
  canvas->requestFrame();
  return 1;
}

// Each radio item compares its own mode with the view's, so the mark also moves when the mode was
// changed by the W key.
long ViewerWindow::onUpdPolygonMode(FXObject* sender, FXSelector sel, void*) {
  ViewStateManipulator* look = ViewStateManipulator::of(canvas->getFocusedView());
  sender->handle(this, FXSEL(SEL_COMMAND, look ? ID_ENABLE : ID_DISABLE), NULL);
  sender->handle(this, FXSEL(SEL_COMMAND, look && look->getPolygonMode() == polygonModeOf(sel) ? ID_CHECK : ID_UNCHECK),
                 NULL);
  return 1;
}

long ViewerWindow::onCmdNextPolygonMode(FXObject*, FXSelector, void*) {
  ViewStateManipulator* look = ViewStateManipulator::of(canvas->getFocusedView());
  if (!look) return 1;
  look->cyclePolygonMode();
  canvas->requestFrame();
  return 1;
}

long ViewerWindow::onUpdNextPolygonMode(FXObject* sender, FXSelector, void*) {
  const bool hasLook = ViewStateManipulator::of(canvas->getFocusedView()) != NULL;
  sender->handle(this, FXSEL(SEL_COMMAND, hasLook ? ID_ENABLE : ID_DISABLE), NULL);
  return 1;
}

long ViewerWindow::onCmdStatistics(FXObject*, FXSelector, void*) {
  osgViewer::View* view = canvas->getFocusedView();
  if (!view) return 1;
  tarnix::StatsOverlay* overlay = canvas->getStatsOverlay();
  // Whether the overlay is shown is asked of the canvas's overlay, not of the view; the view is
  // still needed to carry out the change.
  overlay->setShown(!overlay->isShown(), *view);
  canvas->requestFrame();
  return 1;
}

long ViewerWindow::onUpdStatistics(FXObject* sender, FXSelector, void*) {
  sender->handle(this, FXSEL(SEL_COMMAND, canvas->getNumViews() != 0 ? ID_ENABLE : ID_DISABLE), NULL);
  sender->handle(this, FXSEL(SEL_COMMAND, canvas->getStatsOverlay()->isShown() ? ID_CHECK : ID_UNCHECK), NULL);
  return 1;
}

long ViewerWindow::onCmdNextStatisticsPage(FXObject*, FXSelector, void*) {
  osgViewer::View* view = canvas->getFocusedView();
  if (!view) return 1;
  canvas->getStatsOverlay()->showNextPage(*view);
  canvas->requestFrame();
  return 1;
}

long ViewerWindow::onCmdExportImage(FXObject*, FXSelector, void*) {
  // The result is dropped here because exportImageAs has already told the user about a failed
  // write, and a cancelled dialog needs no message.
  exportImageAs();
  return 1;
}

// The picture is taken before the file dialog shows: it is the view as the
// user chose to export it. At the view's own size it is what the canvas
// shows; at any other it is drawn again off the screen.
bool ViewerWindow::exportImageAs() {
  // Returns true only once the picture has been written; a missing view, a cancelled dialog, an
  // empty capture and a failed write all give false.
  osgViewer::View* view = canvas->getFocusedView();
  const osg::Viewport* viewport = view && view->getCamera() ? view->getCamera()->getViewport() : NULL;
  if (!viewport) return false;
  const FXint viewWidth = static_cast<FXint>(viewport->width());
  const FXint viewHeight = static_cast<FXint>(viewport->height());
  // The upper limit is never below the view's own size. With a largest picture of 1024 and a view
  // of 1920 by 1080 it is 1920, so the size offered at first stays acceptable.
  PictureSizeDialog size(this, viewWidth, viewHeight,
                         FXMAX(canvas->getLargestPicture(), FXMAX(viewWidth, viewHeight)));
  if (!size.execute(PLACEMENT_OWNER)) return false;
  // Both sides must match: for a view of 800 by 600, a picture of 800 by 601 is drawn anew.
  const bool viewSize = size.getPictureWidth() == viewWidth && size.getPictureHeight() == viewHeight;
  osg::ref_ptr<osg::Image> picture = viewSize ? canvas->captureView(view)
                                              : canvas->captureView(view, size.getPictureWidth(), size.getPictureHeight());
  if (!picture.valid()) return false;
  FXFileDialog dialog(this, EXPORT_DIALOG_TITLE);
  // Lets the user type the name of a file that does not exist yet.
  dialog.setSelectMode(SELECTFILE_ANY);
  dialog.setPatternList(EXPORT_PATTERNS);
  dialog.setDirectory(dialogDirectory());
  if (!dialog.execute(PLACEMENT_OWNER)) return false;
  // Answering No to the overwrite question opens the same dialog again, and the new choice is
  // checked afresh; the loop ends by writing or by cancelling.
  for (;;) {
    const FXString target = saveAsFileName(dialog.getFilename(), dialog.getPattern());
    // The test is made on the name that will be written, which may differ from the one typed
    // because the chosen pattern goes into it too.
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
  // The registry picks the plugin by the path's extension, so the file name decides the format and
  // an extension without a plugin ends in the error box below.
  const osgDB::ReaderWriter::WriteResult result = osgDB::Registry::instance()->writeImage(picture, path.text(), NULL);
  if (result.success()) {
    reportStatus("Exported " + path);
    return true;
  }
  const FXString text =
      FXStringFormat("Could not write the image [%s].  \n\n%s\n", path.text(), result.statusMessage().c_str());
  // The text goes in as an argument to "%s", since a percent sign in the path would otherwise be
  // read as a format.
  FXMessageBox::error(this, MBOX_OK, "Export Error", "%s", MessageBoxText::forScreen(this, text).text());
  return false;
}
