#include "document/DocumentNames.h"
#include "selection/SelectionHighlight.h"
#include "tarnix/DrawBudget.h"
#include "views/HiddenNodes.h"
#include "views/TransformHandles.h"
#include "window/ViewerWindow.h"

#include <osgViewer/View>

using namespace FX;

void ViewerWindow::createView(const std::string& name, bool absolute, double x, double y, double width,
                              double height) {
  canvas->attachView(viewMaker.makeView(name, absolute, x, y, width, height).get());
}

void ViewerWindow::removeView(unsigned int index) {
  if (index >= canvas->getNumViews()) return;
  osg::ref_ptr<osgViewer::View> view = canvas->getView(index);
  canvas->detachView(view.get());
  view->setSceneData(NULL);
  view->getCamera()->setViewport(NULL);
  view->setCamera(NULL);
}

// Setting a view's scene data replaces what its camera draws, so the
// highlight and the handles are attached again.
void ViewerWindow::showRoot() {
  const unsigned int count = canvas->getNumViews();
  for (unsigned int i = 0; i < count; ++i) {
    canvas->getView(i)->setSceneData(document.getRoot());
    highlight->attachTo(*canvas->getView(i));
    handles->attachTo(*canvas->getView(i));
  }
}

// The views may be drawing only part of a scene that costs too much to draw
// whole: the status bar says so for as long as it lasts.
long ViewerWindow::onCanvasDrawn(FXObject*, FXSelector, void* ptr) {
  const tarnix::DrawBudget* budget = static_cast<const tarnix::DrawBudget*>(ptr);
  const bool wasShown = drawingNote->shown();
  if (budget->wasCut()) {
    drawingNote->setText(partialDrawingMessage(budget->getLastDrawn()));
    drawingNote->show();
  } else {
    drawingNote->hide();
  }
  if (wasShown != drawingNote->shown()) statusBar->recalc();
  return 1;
}
