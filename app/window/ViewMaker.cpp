#include "window/ViewMaker.h"
#include "document/SceneDocument.h"
#include "tarnix/FXOSGCompositeViewer.h"
#include "tarnix/RatioViewport.h"
#include "tarnix/SharedSceneView.h"
#include "views/ViewStateManipulator.h"

#include <osgGA/TrackballManipulator>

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

ViewMaker::ViewMaker(SceneDocument* document, SelectionHighlight* highlight)
    : document(document), highlight(highlight) {}

osg::ref_ptr<osgViewer::View> ViewMaker::makeView(const std::string& name, bool absolute, double x, double y,
                                                  double width, double height) const {
  tarnix::FXOSGCompositeViewer* canvas = document->getCanvas();
  osg::ref_ptr<osgViewer::View> view = new tarnix::SharedSceneView;
  osg::ref_ptr<osg::Camera> camera = new osg::Camera;
  osg::ref_ptr<osg::Viewport> viewport;
  if (absolute)
    viewport = new osg::Viewport(x, y, width, height);
  else
    viewport = new tarnix::RatioViewport(x, y, width, height, canvas->getWidth(), canvas->getHeight());
  camera->setViewport(viewport.get());
  camera->setClearColor(DEFAULT_CLEAR_COLOR);
  camera->setProjectionMatrixAsPerspective(FIELD_OF_VIEW_Y, aspectOf(*viewport), NEAR_PLANE, FAR_PLANE);
  // A view's own camera carries the global default state (depth test, a
  // default material); without it scenes render dark and with depth errors.
  camera->getOrCreateStateSet()->setGlobalDefaults();
  view->setCamera(camera.get());
  view->setCameraManipulator(new osgGA::TrackballManipulator);
  view->addEventHandler(new ViewStateManipulator(view->getCamera()->getOrCreateStateSet()));
  view->addEventHandler(canvas->getStatsOverlay());
  view->setSceneData(document->getRoot());
  highlight->attachTo(*view);
  view->setName(name);
  return view;
}
