/*
 * Puts together one view of the document's scene: a camera with its viewport, a trackball, the
 * event handlers, the scene graph, and the highlight, handles and hidden nodes that the views made
 * here share. The caller still has to add the result to the canvas. The document must have its
 * canvas first, as makeView reads the canvas's size and its overlay.
 */
#include "window/ViewMaker.h"
#include "document/SceneDocument.h"
#include "tarnix/FXOSGCompositeViewer.h"
#include "tarnix/RatioViewport.h"
#include "tarnix/SharedSceneView.h"
#include "views/ViewCamera.h"
#include "views/ViewStateManipulator.h"

#include <osgGA/TrackballManipulator>

namespace {
// A viewport without area has no aspect ratio; a square one keeps the
// projection usable until the canvas gives the viewport an area to follow.
double aspectOf(const osg::Viewport& viewport) {
  return viewport.width() > 0.0 && viewport.height() > 0.0 ? viewport.width() / viewport.height() : 1.0;
}
}

ViewMaker::ViewMaker(SceneDocument* document, SelectionHighlight* highlight, TransformHandles* handles,
                     HiddenNodes* hidden)
    : document(document), highlight(highlight), handles(handles), hidden(hidden) {}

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
  // The viewport has to be made before this: one of 400 by 300 gives 400 / 300 = 1.33, one of 0 by
  // 300 gives 1.
  ViewCamera::setUp(*camera, aspectOf(*viewport));
  view->setCamera(camera.get());
  view->setCameraManipulator(new osgGA::TrackballManipulator);
  // By now getCamera() gives the camera set above; before setCamera the look keys would get the
  // state set of a camera the view no longer uses.
  view->addEventHandler(new ViewStateManipulator(view->getCamera()->getOrCreateStateSet()));
  view->addEventHandler(canvas->getStatsOverlay());
  view->setSceneData(document->getRoot());
  highlight->attachTo(*view);
  handles->attachTo(*view);
  hidden->attachTo(*view);
  view->setName(name);
  return view;
}
