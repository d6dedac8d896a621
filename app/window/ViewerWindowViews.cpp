#include "document/DocumentNames.h"
#include "selection/SelectionHighlight.h"
#include "tarnix/DrawBudget.h"
#include "tarnix/RatioViewport.h"
#include "tarnix/SharedSceneView.h"
#include "views/HiddenNodes.h"
#include "views/TransformHandles.h"
#include "views/ViewStateManipulator.h"
#include "window/ViewerWindow.h"

#include <osgGA/TrackballManipulator>
#include <osgViewer/View>

using namespace FX;

namespace {
const osg::Vec4 DEFAULT_CLEAR_COLOR(0.2f, 0.2f, 0.4f, 1.0f);
const double FIELD_OF_VIEW_Y = 45.0;
const double NEAR_PLANE = 0.1;
const double FAR_PLANE = 1000.0;

// A viewport without area has no aspect ratio; a square one keeps the
// projection usable until the canvas gives the viewport an area to follow.
double aspectOf(const osg::Viewport& viewport) {
  return viewport.width() > 0.0 && viewport.height() > 0.0 ? viewport.width() / viewport.height() : 1.0;
}
}

void ViewerWindow::createView(const std::string& name, bool absolute, double x, double y, double width,
                              double height) {
  osg::ref_ptr<osgViewer::View> view = new tarnix::SharedSceneView;
  osg::ref_ptr<osg::Camera> camera = new osg::Camera;
  osg::ref_ptr<osg::Viewport> viewport;
  if (absolute)
    viewport = new osg::Viewport(x, y, width, height);
  else
    viewport = new tarnix::RatioViewport(x, y, width, height, viewer->getWidth(), viewer->getHeight());
  camera->setViewport(viewport.get());
  camera->setClearColor(DEFAULT_CLEAR_COLOR);
  camera->setProjectionMatrixAsPerspective(FIELD_OF_VIEW_Y, aspectOf(*viewport), NEAR_PLANE, FAR_PLANE);
  // A view's own camera carries the global default state (depth test, a
  // default material); without it scenes render dark and with depth errors.
  camera->getOrCreateStateSet()->setGlobalDefaults();
  view->setCamera(camera.get());
  view->setCameraManipulator(new osgGA::TrackballManipulator);
  view->addEventHandler(new ViewStateManipulator(view->getCamera()->getOrCreateStateSet()));
  view->addEventHandler(viewer->getStatsOverlay());
  view->setSceneData(document.getRoot());
  highlight->attachTo(*view);
  handles->attachTo(*view);
  hiddenNodes->attachTo(*view);
  view->setName(name);
  viewer->attachView(view.get());
}

void ViewerWindow::removeView(unsigned int index) {
  if (index >= viewer->getNumViews()) return;
  osg::ref_ptr<osgViewer::View> view = viewer->getView(index);
  viewer->detachView(view.get());
  view->setSceneData(NULL);
  view->getCamera()->setViewport(NULL);
  view->setCamera(NULL);
}

void ViewerWindow::withdrawView(unsigned int index) {
  if (index < viewer->getNumViews()) viewer->detachView(viewer->getView(index));
}

// Setting a view's scene data replaces what its camera draws, so the
// highlight and the handles are attached again.
void ViewerWindow::showRoot() {
  const unsigned int count = viewer->getNumViews();
  for (unsigned int i = 0; i < count; ++i) {
    viewer->getView(i)->setSceneData(document.getRoot());
    highlight->attachTo(*viewer->getView(i));
    handles->attachTo(*viewer->getView(i));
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
