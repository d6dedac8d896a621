#include "FXOSGCompositeViewer.h"
#include "BudgetedCullVisitor.h"
#include "RatioViewport.h"
#include "ViewCapture.h"

#include <algorithm>
#include <limits>
#include <osg/DisplaySettings>
#include <osg/FrameBufferObject>
#include <osg/State>
#include <osgViewer/Renderer>

// Last: Xlib's macros clash with names in the headers above.
#include <X11/Xlib.h>

using namespace FX;

// Defined only by a frame recorder that a benchmark preloads into the
// program: it hears after each frame whether the frame drew the whole scene
// or the draw budget cut it, which a picture of the frame cannot tell.
extern "C" void tarnixFrameDrawn(int whole) __attribute__((weak));

namespace tarnix {

FXDEFMAP(FXOSGCompositeViewer) FXOSGCompositeViewerMap[] = {
  FXMAPFUNC(SEL_CONFIGURE, 0, FXOSGCompositeViewer::onConfigure),
  FXMAPFUNC(SEL_PAINT, 0, FXOSGCompositeViewer::onPaint),
  FXMAPFUNC(SEL_UPDATE, 0, FXOSGCompositeViewer::onUpdate),
  FXMAPFUNC(SEL_TIMEOUT, FXOSGCompositeViewer::ID_FRAME, FXOSGCompositeViewer::onFrame),
};

FXIMPLEMENT(FXOSGCompositeViewer, GraphicsWindowFOX, FXOSGCompositeViewerMap, ARRAYNUMBER(FXOSGCompositeViewerMap))

namespace {

// Frames begin at most this often.
const std::chrono::milliseconds FRAME_INTERVAL(12);

// However long a frame takes, the toolkit gets at least this long after it
// to handle input, lay out, repaint widgets and run its updates and chores
// before the next frame begins.
const std::chrono::milliseconds EVENT_LOOP_TURN(4);

// Window-system events that wait for the toolkit when a frame is due go
// first, up to this long: a command's answer (a dialog mapped and painted)
// then shows before a long frame rather than after it.
const std::chrono::milliseconds EVENTS_FIRST_FOR(50);

bool isOrthographic(const osg::Matrixd& p) {
  return p(0, 3) == 0.0 && p(1, 3) == 0.0 && p(2, 3) == 0.0 && p(3, 3) == 1.0;
}

bool hasArea(const osg::Viewport& viewport) {
  return viewport.width() > 0.0 && viewport.height() > 0.0;
}

// Scale the horizontal extent of the projection about its centre by the
// change of aspect ratio, so the picture is not stretched; the vertical
// extent and the clip planes stay. Without an old aspect (the viewport had no
// area) the projection's own aspect is the one to change.
void adaptProjection(osg::Camera& camera, double oldAspect, double newAspect) {
  double left, right, bottom, top, zNear, zFar;
  const bool ortho = isOrthographic(camera.getProjectionMatrix());
  const bool read = ortho ? camera.getProjectionMatrixAsOrtho(left, right, bottom, top, zNear, zFar)
                          : camera.getProjectionMatrixAsFrustum(left, right, bottom, top, zNear, zFar);
  if (!read) return;  // neither an ortho nor a frustum projection: leave it alone
  if (!(oldAspect > 0.0)) oldAspect = (right - left) / (top - bottom);
  const double centre = (left + right) * 0.5;
  const double half = (right - left) * 0.5 * (newAspect / oldAspect);
  if (ortho)
    camera.setProjectionMatrixAsOrtho(centre - half, centre + half, bottom, top, zNear, zFar);
  else
    camera.setProjectionMatrixAsFrustum(centre - half, centre + half, bottom, top, zNear, zFar);
}

// Geometries go to the context as buffer objects unless the user asked the
// library for another way. Their own display-list flag stays as the file
// has it: only the drawing changes. Software renderers store display lists
// at a cost that grows with the number of lists already made, so a scene
// of tens of thousands of geometries took longest in its first frame.
osg::DisplaySettings* displaySettingsPreferringBufferObjects() {
  osg::DisplaySettings* settings = new osg::DisplaySettings(*osg::DisplaySettings::instance());
  if (settings->getVertexBufferHint() == osg::DisplaySettings::NO_PREFERENCE)
    settings->setVertexBufferHint(osg::DisplaySettings::VERTEX_BUFFER_OBJECT);
  return settings;
}

}

FXOSGCompositeViewer::FXOSGCompositeViewer()
    : frameRequested(true), statsOverlay(new StatsOverlay), drawBudget(new DrawBudget), largestPicture(0),
      timeHeld(false), heldTime(0), timeBehind(0) {
  osgViewer::CompositeViewer::ref();
}

FXOSGCompositeViewer::FXOSGCompositeViewer(FXComposite* p, FXGLVisual* vis, FXObject* tgt, FXSelector sel,
                                           FXuint opts, FXint x, FXint y, FXint w, FXint h)
    : GraphicsWindowFOX(p, vis, tgt, sel, opts, x, y, w, h), osgViewer::CompositeViewer(), frameRequested(true),
      statsOverlay(new StatsOverlay), drawBudget(new DrawBudget), largestPicture(0), timeHeld(false), heldTime(0),
      timeBehind(0) {
  // Like the graphics-window side, the viewer side is owned by the widget
  // tree; views only observe it, but a held reference keeps any lock on it safe.
  osgViewer::CompositeViewer::ref();
  setState(new osg::State);
  getState()->setGraphicsContext(this);
  getState()->setContextID(osg::GraphicsContext::createNewContextID());
  getState()->setDisplaySettings(displaySettingsPreferringBufferObjects());
  // A texture may be told to let go of its image once uploaded (scene
  // files can ask for it), which leaves an application that writes its
  // scene back no image to name. The library keeps every image where the
  // context manages a texture pool; this one is too large to fill, so it
  // never evicts a texture either.
  getState()->setMaxTexturePoolSize(std::numeric_limits<unsigned int>::max());
  // The toolkit's X connection may only be used from the GUI thread, so all
  // of the rendering stays on it.
  setThreadingModel(osgViewer::ViewerBase::SingleThreaded);
  // An embedded viewer never ends by itself: Escape or a close event is the
  // application's business.
  setKeyEventSetsDone(0);
  setQuitEventSetsDone(false);
}

FXOSGCompositeViewer::~FXOSGCompositeViewer() {
  if (getApp()) getApp()->removeTimeout(this, ID_FRAME);
  // Views still attached would leave cameras pointing at a dead context.
  while (getNumViews() != 0) detachView(getView(0));
  // Views kept elsewhere (an undo history) may still hold the overlay.
  statsOverlay->getCamera()->setGraphicsContext(NULL);
  osgViewer::CompositeViewer::unref_nodelete();
}

void FXOSGCompositeViewer::create() {
  GraphicsWindowFOX::create();
}

void FXOSGCompositeViewer::renderFrame() {
  // Without a context or a view the library would open a window of its own.
  if (!valid() || getNumViews() == 0) return;
  frameRequested = false;
  // What the manipulators ask for while this frame handles their events
  // asks for the next one.
  _requestRedraw = false;
  const bool wasCut = drawBudget->wasCut();
  budgetFrame();
  lastFrameStart = Clock::now();
  frame();
  lastFrameEnd = Clock::now();
  // A budget that grew after a cut frame shows more of the scene next time.
  if (drawBudget->endFrame(std::chrono::duration<double>(lastFrameEnd - lastFrameStart).count()))
    frameRequested = true;
  if (tarnixFrameDrawn) tarnixFrameDrawn(!drawBudget->wasCut());
  if (wasCut || drawBudget->wasCut()) offerToTarget(SEL_CHANGED, drawBudget.get());
  if (needsFrame()) scheduleFrame();
}

// A scene new to the canvas starts with a small budget: what its frames
// cost is not known yet. The viewer may give a view's camera a new
// renderer at any time, so the culls are looked at before each frame.
void FXOSGCompositeViewer::budgetFrame() {
  const std::vector<osg::Node*> shown = scenes();
  if (shown != lastScenes) drawBudget->restart();
  lastScenes = shown;
  for (unsigned int i = 0; i < getNumViews(); ++i) budgetCulls(getView(i));
  drawBudget->beginFrame();
}

// The frame is scheduled by the toolkit's next GUI update, which comes
// once the event loop is idle: whatever else the change brings to the
// window (a title, a tree, a panel) shows before a long frame begins.
void FXOSGCompositeViewer::requestFrame() {
  frameRequested = true;
  particles.forget();
  if (getApp()) getApp()->refresh();
}

bool FXOSGCompositeViewer::needsFrame() {
  if (frameRequested || statsOverlay->isShown()) return true;
  for (unsigned int i = 0; i < getNumViews(); ++i) {
    osgViewer::View* view = getView(i);
    if (!view->getEventQueue()->empty() || sceneAnimates(view)) return true;
  }
  // Particles move only as the simulation time goes on.
  if (!timeHeld && particles.busy(scenes(), getFrameStamp()->getFrameNumber())) return true;
  // Events in the canvas's queue, redraws and continuous updates that the
  // manipulators asked for (a thrown trackball), update callbacks below
  // the scene root, and the database pager's work.
  return checkNeedToDoFrame();
}

// The time stands at the last frame's, which is what the views show.
void FXOSGCompositeViewer::holdTime(bool held) {
  if (held == timeHeld) return;
  if (held)
    heldTime = getFrameStamp()->getSimulationTime();
  else
    timeBehind = referenceTimeNow() - heldTime;
  timeHeld = held;
  requestFrame();
}

// The reference time as the library's own advance takes it.
double FXOSGCompositeViewer::referenceTimeNow() const {
  return osg::Timer::instance()->delta_s(_startTick, osg::Timer::instance()->tick());
}

// Until the time is first held, the frames' simulation time is the library's.
void FXOSGCompositeViewer::advance(double simulationTime) {
  osgViewer::CompositeViewer::advance(simulationTime);
  if (timeHeld)
    getFrameStamp()->setSimulationTime(heldTime);
  else if (timeBehind != 0)
    getFrameStamp()->setSimulationTime(getFrameStamp()->getReferenceTime() - timeBehind);
}

// The library looks for update callbacks below the scene root; one on the
// root itself or on the view's camera animates the view as well.
bool FXOSGCompositeViewer::sceneAnimates(osgViewer::View* view) const {
  const osg::Node* scene = view->getSceneData();
  return (scene && scene->getUpdateCallback()) || view->getCamera()->getUpdateCallback();
}

// Each scene once, however many views show it.
std::vector<osg::Node*> FXOSGCompositeViewer::scenes() {
  std::vector<osg::Node*> shown;
  for (unsigned int i = 0; i < getNumViews(); ++i) {
    osg::Node* scene = getView(i)->getSceneData();
    if (scene && std::find(shown.begin(), shown.end(), scene) == shown.end()) shown.push_back(scene);
  }
  return shown;
}

void FXOSGCompositeViewer::eventQueued() {
  scheduleFrame();
}

// The next frame is a toolkit timeout armed only once the previous frame is
// done, so the event loop always has its turn between two frames.
void FXOSGCompositeViewer::scheduleFrame() {
  if (!getApp() || getApp()->hasTimeout(this, ID_FRAME)) return;
  getApp()->addTimeout(this, ID_FRAME, frameDelay());
}

FXuint FXOSGCompositeViewer::frameDelay() const {
  const Clock::time_point due = std::max(lastFrameStart + FRAME_INTERVAL, lastFrameEnd + EVENT_LOOP_TURN);
  const Clock::duration wait = due - Clock::now();
  if (wait <= Clock::duration::zero()) return 0;
  return static_cast<FXuint>(std::chrono::duration_cast<std::chrono::milliseconds>(wait).count() + 1);
}

osgViewer::View* FXOSGCompositeViewer::getFocusedView() {
  osgViewer::View* focused = getViewWithFocus();
  if (!focused && getNumViews() != 0) focused = getView(0);
  return focused;
}

// The view's camera reads its viewport at the end of its own drawing,
// before any overlay is drawn over it. A picture is drawn whole.
osg::ref_ptr<osg::Image> FXOSGCompositeViewer::captureView(osgViewer::View* view) {
  osg::Camera* camera = view ? view->getCamera() : NULL;
  if (!camera) return NULL;
  osg::ref_ptr<ViewCapture> capture = new ViewCapture;
  camera->addFinalDrawCallback(capture.get());
  drawBudget->setWhole(true);
  renderFrame();
  drawBudget->setWhole(false);
  camera->removeFinalDrawCallback(capture.get());
  return capture->getImage();
}

namespace {

// A camera that draws what the view's camera sees into an image of its
// own size, before the view's camera draws: the same view and the same
// state (the camera's look, the scene view's light), the projection
// widened or narrowed to the image's shape.
osg::ref_ptr<osg::Camera> offscreenCamera(const osg::Camera& camera, osg::Node* scene, osg::Image* image) {
  const osg::Viewport& viewport = *camera.getViewport();
  const double viewAspect = viewport.width() / viewport.height();
  const double pictureAspect = static_cast<double>(image->s()) / image->t();
  osg::ref_ptr<osg::Camera> offscreen = new osg::Camera;
  offscreen->setRenderOrder(osg::Camera::PRE_RENDER);
  offscreen->setReferenceFrame(osg::Transform::ABSOLUTE_RF);
  offscreen->setViewMatrix(camera.getViewMatrix());
  offscreen->setProjectionMatrix(camera.getProjectionMatrix() *
                                 osg::Matrixd::scale(viewAspect / pictureAspect, 1.0, 1.0));
  offscreen->setViewport(0, 0, image->s(), image->t());
  offscreen->setClearColor(camera.getClearColor());
  offscreen->setClearMask(camera.getClearMask());
  offscreen->setRenderTargetImplementation(osg::Camera::FRAME_BUFFER_OBJECT);
  offscreen->attach(osg::Camera::COLOR_BUFFER, image);
  offscreen->addChild(scene);
  return offscreen;
}

}

osg::ref_ptr<osg::Image> FXOSGCompositeViewer::captureView(osgViewer::View* view, int width, int height) {
  osg::Camera* camera = view ? view->getCamera() : NULL;
  if (!camera || !camera->getViewport() || !hasArea(*camera->getViewport()) || !view->getSceneData()) return NULL;
  if (width <= 0 || height <= 0 || width > getLargestPicture() || height > getLargestPicture()) return NULL;
  osg::ref_ptr<osg::Image> picture = new osg::Image;
  picture->allocateImage(width, height, 1, GL_RGB, GL_UNSIGNED_BYTE);
  if (!picture->data()) return NULL;
  osg::ref_ptr<osg::Camera> offscreen = offscreenCamera(*camera, view->getSceneData(), picture.get());
  camera->addChild(offscreen.get());
  drawBudget->setWhole(true);
  renderFrame();
  drawBudget->setWhole(false);
  camera->removeChild(offscreen.get());
  return picture;
}

// The smallest of the limits that an off-screen picture meets: its
// viewport and its colour and depth buffers.
int FXOSGCompositeViewer::getLargestPicture() {
  if (largestPicture != 0 || !id() || !osg::GraphicsContext::makeCurrent()) return largestPicture;
  GLint viewport[2] = {0, 0};
  GLint renderBuffer = 0;
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE_EXT, &renderBuffer);
  osg::GraphicsContext::releaseContext();
  largestPicture = std::max(0, std::min(std::min(viewport[0], viewport[1]), static_cast<int>(renderBuffer)));
  return largestPicture;
}

// The canvas draws every camera that names it as its context, whether or
// not its view is still in the viewer; the camera leaves the context too.
void FXOSGCompositeViewer::detachView(osgViewer::View* view) {
  // The viewer's reference may be the last one.
  osg::ref_ptr<osgViewer::View> held = view;
  for (RefViews::iterator it = _views.begin(); it != _views.end(); ++it) {
    if (it->get() != view) continue;
    // The viewer hands the focus on only to a view whose address differs
    // from that of the one it holds (its observers compare addresses), and
    // it keeps the address of a view that has gone: a view made later at
    // the same address would never get the focus. It leaves with the view.
    if (_viewWithFocus == view) _viewWithFocus = NULL;
    if (_cameraWithFocus == view->getCamera()) _cameraWithFocus = NULL;
    osgViewer::CompositeViewer::removeView(view);
    if (view->getCamera()) view->getCamera()->setGraphicsContext(NULL);
    requestFrame();
    return;
  }
}

void FXOSGCompositeViewer::attachView(osgViewer::View* view) {
  if (view->getCamera()) view->getCamera()->setGraphicsContext(this);
  addView(view);
  requestFrame();
}

// The renderer keeps two scene views, for threading models that cull one
// frame while drawing the other: both cull within the budget.
void FXOSGCompositeViewer::budgetCulls(osgViewer::View* view) {
  osg::Camera* camera = view->getCamera();
  osgViewer::Renderer* renderer = camera ? dynamic_cast<osgViewer::Renderer*>(camera->getRenderer()) : NULL;
  if (!renderer) return;
  for (unsigned int i = 0; i < 2; ++i) {
    osgUtil::SceneView* sceneView = renderer->getSceneView(i);
    if (sceneView && !dynamic_cast<BudgetedCullVisitor*>(sceneView->getCullVisitor()))
      sceneView->setCullVisitor(new BudgetedCullVisitor(drawBudget.get()));
  }
}

osgUtil::SceneView* FXOSGCompositeViewer::getSceneView(osgViewer::View* view) {
  osg::Camera* camera = view ? view->getCamera() : NULL;
  osgViewer::Renderer* renderer = camera ? dynamic_cast<osgViewer::Renderer*>(camera->getRenderer()) : NULL;
  return renderer ? renderer->getSceneView(0) : NULL;
}

void FXOSGCompositeViewer::followCanvasSize(osgViewer::View* view, FXint width, FXint height) {
  osg::Camera* camera = view->getCamera();
  osg::Viewport* viewport = camera ? camera->getViewport() : NULL;
  if (!viewport) return;
  const double oldAspect = viewport->width() / viewport->height();
  const bool hadArea = hasArea(*viewport);
  RatioViewport* ratio = dynamic_cast<RatioViewport*>(viewport);
  if (!ratio) return;
  ratio->updateFromWindowSize(width, height);
  view->getEventQueue()->windowResize(static_cast<int>(ratio->x()), static_cast<int>(ratio->y()),
                                      static_cast<int>(ratio->width()), static_cast<int>(ratio->height()),
                                      view->getEventQueue()->getTime());
  const double newAspect = ratio->width() / ratio->height();
  if (newAspect == oldAspect) return;
  // A viewport without area has no aspect ratio to follow.
  if (!hasArea(*ratio)) return;
  adaptProjection(*camera, hadArea ? oldAspect : 0.0, newAspect);
}

long FXOSGCompositeViewer::onConfigure(FXObject*, FXSelector, void* ptr) {
  if (offerToTarget(SEL_CONFIGURE, ptr)) return 1;
  syncTraits();
  osgGA::EventQueue* queue = osgViewer::GraphicsWindow::getEventQueue();
  queue->windowResize(0, 0, getWidth(), getHeight(), queue->getTime());
  for (unsigned int i = 0; i < getNumViews(); ++i) followCanvasSize(getView(i), getWidth(), getHeight());
  requestFrame();
  return 1;
}

long FXOSGCompositeViewer::onPaint(FXObject*, FXSelector, void*) {
  renderFrame();
  return 1;
}

// The toolkit's GUI update reaches the canvas once the event loop is idle:
// the moment to arm a frame that a change asked for.
long FXOSGCompositeViewer::onUpdate(FXObject* sender, FXSelector sel, void* ptr) {
  FXGLCanvas::onUpdate(sender, sel, ptr);
  if (needsFrame()) scheduleFrame();
  return 1;
}

// The toolkit brings every widget of the window up to date after each
// timeout that its target handles: a walk of the whole widget tree, with
// system calls at every step, that cost more than a frame of a small scene
// while the camera turned. A frame is handled as far as the toolkit can
// tell only when it may have changed what the widgets show: it gave input
// to the views (whose handlers change the view's look, which the menus
// show), or the target heard about the draw budget.
long FXOSGCompositeViewer::onFrame(FXObject*, FXSelector, void*) {
  if (!needsFrame()) return 0;
  if (eventsGoFirst()) {
    getApp()->addTimeout(this, ID_FRAME, 1);
    return 0;
  }
  const bool input = inputWaiting();
  const bool wasCut = drawBudget->wasCut();
  renderFrame();
  return input || wasCut || drawBudget->wasCut() ? 1 : 0;
}

bool FXOSGCompositeViewer::inputWaiting() {
  if (!osgViewer::GraphicsWindow::getEventQueue()->empty()) return true;
  for (unsigned int i = 0; i < getNumViews(); ++i)
    if (!getView(i)->getEventQueue()->empty()) return true;
  return false;
}

// Whether the due frame should wait for the events queued on the X
// connection; never for longer than EVENTS_FIRST_FOR in a row.
bool FXOSGCompositeViewer::eventsGoFirst() {
  const Clock::time_point now = Clock::now();
  if (XEventsQueued(static_cast<Display*>(getApp()->getDisplay()), QueuedAfterReading) > 0) {
    if (eventsWaitingSince == Clock::time_point()) eventsWaitingSince = now;
    if (now - eventsWaitingSince < EVENTS_FIRST_FOR) return true;
  }
  eventsWaitingSince = Clock::time_point();
  return false;
}

}
