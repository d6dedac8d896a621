#include "StatsOverlay.h"

#include <osg/GraphicsContext>
#include <osgViewer/View>

namespace tarnix {

StatsOverlay::StatsOverlay() {}

StatsOverlay::~StatsOverlay() {}

bool StatsOverlay::isShown() const {
  return _statsType != NO_STATS;
}

// The library steps through its pages with its key, turning on the
// collection of each page's figures as it goes; each page adds to the one
// before.
void StatsOverlay::setShown(bool shown, osgViewer::View& view) {
  const int wanted = shown ? FRAME_RATE : NO_STATS;
  for (int page = 0; page < LAST && _statsType != wanted; ++page) pressKey(view);
  coverWindow();
}

void StatsOverlay::showNextPage(osgViewer::View& view) {
  pressKey(view);
  coverWindow();
}

void StatsOverlay::pressKey(osgViewer::View& view) {
  osg::ref_ptr<osgGA::GUIEventAdapter> key = new osgGA::GUIEventAdapter;
  key->setEventType(osgGA::GUIEventAdapter::KEYDOWN);
  key->setKey(getKeyEventTogglesOnScreenStats());
  osgViewer::StatsHandler::handle(*key, view);
}

bool StatsOverlay::handle(const osgGA::GUIEventAdapter& ea, osgGA::GUIActionAdapter& aa) {
  if (ea.getEventType() == osgGA::GUIEventAdapter::RESIZE) return false;
  const bool handled = osgViewer::StatsHandler::handle(ea, aa);
  coverWindow();
  return handled;
}

// Before its first showing the overlay has no window yet; it takes the
// window's size then.
void StatsOverlay::coverWindow() {
  const osg::GraphicsContext* window = _initialized ? _camera->getGraphicsContext() : NULL;
  const osg::GraphicsContext::Traits* traits = window ? window->getTraits() : NULL;
  if (!traits || traits->width <= 0 || traits->height <= 0) return;
  const osg::Viewport* viewport = _camera->getViewport();
  if (viewport && viewport->width() == traits->width && viewport->height() == traits->height) return;
  setWindowSize(traits->width, traits->height);
}

}
