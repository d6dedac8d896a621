#include "GraphicsWindowFOX.h"

#include <cstdlib>

using namespace FX;

namespace tarnix {

FXDEFMAP(GraphicsWindowFOX) GraphicsWindowFOXMap[] = {
  FXMAPFUNC(SEL_CONFIGURE, 0, GraphicsWindowFOX::onConfigure),
  FXMAPFUNC(SEL_MOTION, 0, GraphicsWindowFOX::onMotion),
  FXMAPFUNC(SEL_MOUSEWHEEL, 0, GraphicsWindowFOX::onMouseWheel),
  FXMAPFUNC(SEL_KEYPRESS, 0, GraphicsWindowFOX::onKeyPress),
  FXMAPFUNC(SEL_KEYRELEASE, 0, GraphicsWindowFOX::onKeyRelease),
  FXMAPFUNC(SEL_LEFTBUTTONPRESS, 0, GraphicsWindowFOX::onLeftBtnPress),
  FXMAPFUNC(SEL_LEFTBUTTONRELEASE, 0, GraphicsWindowFOX::onLeftBtnRelease),
  FXMAPFUNC(SEL_MIDDLEBUTTONPRESS, 0, GraphicsWindowFOX::onMiddleBtnPress),
  FXMAPFUNC(SEL_MIDDLEBUTTONRELEASE, 0, GraphicsWindowFOX::onMiddleBtnRelease),
  FXMAPFUNC(SEL_RIGHTBUTTONPRESS, 0, GraphicsWindowFOX::onRightBtnPress),
  FXMAPFUNC(SEL_RIGHTBUTTONRELEASE, 0, GraphicsWindowFOX::onRightBtnRelease),
};

FXIMPLEMENT(GraphicsWindowFOX, FXGLCanvas, GraphicsWindowFOXMap, ARRAYNUMBER(GraphicsWindowFOXMap))

// The canvas belongs to the widget tree, which deletes it; cameras also hold
// references to it as their graphics context. The canvas therefore keeps one
// reference to itself for its whole life, so that the last camera letting go
// never deletes a widget that the tree still owns.
GraphicsWindowFOX::GraphicsWindowFOX() : realized(false) {
  osgViewer::GraphicsWindow::ref();
}

GraphicsWindowFOX::GraphicsWindowFOX(FXComposite* p, FXGLVisual* vis, FXObject* tgt, FXSelector sel, FXuint opts,
                                     FXint x, FXint y, FXint w, FXint h)
    : FXGLCanvas(p, vis, tgt, sel, opts, x, y, w, h), realized(false) {
  osgViewer::GraphicsWindow::ref();
  // The viewer's event traversal reads the window size from the traits to
  // find the view under the pointer; a window without traits crashes it.
  _traits = new osg::GraphicsContext::Traits;
  _traits->doubleBuffer = true;
  _traits->windowDecoration = false;
  syncTraits();
  // Events are queued with y measured upward from the bottom edge.
  getEventQueue()->getCurrentEventState()->setMouseYOrientation(osgGA::GUIEventAdapter::Y_INCREASING_UPWARDS);
}

GraphicsWindowFOX::~GraphicsWindowFOX() {
  realized = false;
  osgViewer::GraphicsWindow::unref_nodelete();
}

void GraphicsWindowFOX::syncTraits() {
  if (!_traits.valid()) return;
  _traits->x = 0;
  _traits->y = 0;
  _traits->width = getWidth();
  _traits->height = getHeight();
}

void GraphicsWindowFOX::create() {
  FXGLCanvas::create();
  realized = true;
}

bool GraphicsWindowFOX::valid() const {
  return realized;
}

bool GraphicsWindowFOX::realizeImplementation() {
  if (realized) return true;
  getVisual()->create();
  FXGLCanvas::create();
  realized = true;
  return true;
}

bool GraphicsWindowFOX::isRealizedImplementation() const {
  return realized;
}

void GraphicsWindowFOX::closeImplementation() {
  realized = false;
}

bool GraphicsWindowFOX::makeCurrentImplementation() {
  return FXGLCanvas::makeCurrent() ? true : false;
}

bool GraphicsWindowFOX::releaseContextImplementation() {
  return FXGLCanvas::makeNonCurrent() ? true : false;
}

void GraphicsWindowFOX::swapBuffersImplementation() {
  FXGLCanvas::swapBuffers();
}

void GraphicsWindowFOX::requestRedraw() {
  update();
}

void GraphicsWindowFOX::requestContinuousUpdate(bool) {}

void GraphicsWindowFOX::requestWarpPointer(float x, float y) {
  setCursorPosition(static_cast<FXint>(x), static_cast<FXint>(y));
}

bool GraphicsWindowFOX::offerToTarget(FXSelector type, void* ptr) {
  return getTarget() && getTarget()->handle(this, FXSEL(type, getSelector()), ptr) != 0;
}

float GraphicsWindowFOX::eventX(const FXEvent* event) const {
  return static_cast<float>(event->win_x);
}

float GraphicsWindowFOX::eventY(const FXEvent* event) const {
  return static_cast<float>(getHeight() - event->win_y);
}

double GraphicsWindowFOX::queueTime() {
  return getEventQueue()->getTime();
}

void GraphicsWindowFOX::eventQueued() {}

long GraphicsWindowFOX::onConfigure(FXObject*, FXSelector, void* ptr) {
  if (offerToTarget(SEL_CONFIGURE, ptr)) return 1;
  syncTraits();
  getEventQueue()->windowResize(0, 0, getWidth(), getHeight(), queueTime());
  eventQueued();
  return 1;
}

long GraphicsWindowFOX::onMotion(FXObject*, FXSelector, void* ptr) {
  if (!isEnabled()) return 0;
  if (offerToTarget(SEL_MOTION, ptr)) return 1;
  const FXEvent* event = static_cast<const FXEvent*>(ptr);
  getEventQueue()->mouseMotion(eventX(event), eventY(event), queueTime());
  eventQueued();
  return 1;
}

// The views take the wheel at the pointer: the viewer gives it to the view
// under it. The toolkit turns one notch into a code of 120, away from the
// user positive, as the library's own windows turn it into SCROLL_UP (which
// the trackball takes as a step back). With some releases of the button the
// toolkit also sends a code of 0, which is no notch at all.
long GraphicsWindowFOX::onMouseWheel(FXObject*, FXSelector, void* ptr) {
  if (!isEnabled()) return 0;
  if (offerToTarget(SEL_MOUSEWHEEL, ptr)) return 1;
  const FXEvent* event = static_cast<const FXEvent*>(ptr);
  const int notches = wheelNotches(event->code);
  if (notches == 0) return 1;
  osgGA::GUIEventAdapter* state = getEventQueue()->getCurrentEventState();
  state->setX(eventX(event));
  state->setY(eventY(event));
  const osgGA::GUIEventAdapter::ScrollingMotion motion =
      notches > 0 ? osgGA::GUIEventAdapter::SCROLL_UP : osgGA::GUIEventAdapter::SCROLL_DOWN;
  for (int notch = 0; notch < std::abs(notches); ++notch) getEventQueue()->mouseScroll(motion, queueTime());
  eventQueued();
  return 1;
}

// A code of less than a notch still counts as one, in its direction.
int GraphicsWindowFOX::wheelNotches(FXint code) {
  const FXint NOTCH = 120;
  if (code == 0) return 0;
  const int notches = code / NOTCH;
  return notches != 0 ? notches : (code > 0 ? 1 : -1);
}

// A key press goes to the views unless the shell has it as an accelerator,
// so that a key never does two things. The toolkit's own key handling goes
// on either way (0): accelerators, and moving the focus with Tab.
long GraphicsWindowFOX::onKeyPress(FXObject*, FXSelector, void* ptr) {
  if (!isEnabled()) return 0;
  if (offerToTarget(SEL_KEYPRESS, ptr)) return 1;
  const FXEvent* event = static_cast<const FXEvent*>(ptr);
  if (isShellAccelerator(event)) return 0;
  getEventQueue()->keyPress(event->code, queueTime());
  eventQueued();
  return 0;
}

// The same hot key as the accelerator table looks up: the key symbol with
// the modifiers that tell accelerators apart.
bool GraphicsWindowFOX::isShellAccelerator(const FXEvent* event) const {
  const FXWindow* shell = getShell();
  const FXAccelTable* table = shell ? shell->getAccelTable() : NULL;
  const FXuint modifiers = event->state & (SHIFTMASK | CONTROLMASK | ALTMASK | METAMASK);
  return table && table->hasAccel(MKUINT(event->code, modifiers));
}

long GraphicsWindowFOX::onKeyRelease(FXObject*, FXSelector, void* ptr) {
  if (!isEnabled()) return 0;
  if (offerToTarget(SEL_KEYRELEASE, ptr)) return 1;
  const FXEvent* event = static_cast<const FXEvent*>(ptr);
  if (isShellAccelerator(event)) return 0;
  getEventQueue()->keyRelease(event->code, queueTime());
  eventQueued();
  return 1;
}

long GraphicsWindowFOX::onButtonPress(FXSelector type, void* ptr, unsigned int button) {
  flags &= ~FLAG_TIP;
  handle(this, FXSEL(SEL_FOCUS_SELF, 0), ptr);
  if (!isEnabled()) return 0;
  grab();
  if (offerToTarget(type, ptr)) return 1;
  const FXEvent* event = static_cast<const FXEvent*>(ptr);
  getEventQueue()->mouseButtonPress(eventX(event), eventY(event), button, queueTime());
  eventQueued();
  return 1;
}

long GraphicsWindowFOX::onButtonRelease(FXSelector type, void* ptr, unsigned int button) {
  if (!isEnabled()) return 0;
  ungrab();
  if (offerToTarget(type, ptr)) return 1;
  const FXEvent* event = static_cast<const FXEvent*>(ptr);
  getEventQueue()->mouseButtonRelease(eventX(event), eventY(event), button, queueTime());
  eventQueued();
  return 1;
}

long GraphicsWindowFOX::onLeftBtnPress(FXObject*, FXSelector, void* ptr) {
  return onButtonPress(SEL_LEFTBUTTONPRESS, ptr, 1);
}

long GraphicsWindowFOX::onLeftBtnRelease(FXObject*, FXSelector, void* ptr) {
  return onButtonRelease(SEL_LEFTBUTTONRELEASE, ptr, 1);
}

long GraphicsWindowFOX::onMiddleBtnPress(FXObject*, FXSelector, void* ptr) {
  return onButtonPress(SEL_MIDDLEBUTTONPRESS, ptr, 2);
}

long GraphicsWindowFOX::onMiddleBtnRelease(FXObject*, FXSelector, void* ptr) {
  return onButtonRelease(SEL_MIDDLEBUTTONRELEASE, ptr, 2);
}

long GraphicsWindowFOX::onRightBtnPress(FXObject*, FXSelector, void* ptr) {
  return onButtonPress(SEL_RIGHTBUTTONPRESS, ptr, 3);
}

long GraphicsWindowFOX::onRightBtnRelease(FXObject*, FXSelector, void* ptr) {
  return onButtonRelease(SEL_RIGHTBUTTONRELEASE, ptr, 3);
}

}
