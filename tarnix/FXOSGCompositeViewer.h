#ifndef TARNIX_FXOSGCOMPOSITEVIEWER_H
#define TARNIX_FXOSGCOMPOSITEVIEWER_H

#include "DrawBudget.h"
#include "GraphicsWindowFOX.h"
#include "ParticleActivity.h"
#include "StatsOverlay.h"
#include <chrono>
#include <osg/Image>
#include <osgViewer/CompositeViewer>

namespace osgUtil {
class SceneView;
}

namespace tarnix {

// The graphics-context side and the viewer side each bring an osg::Object;
// the class is always used through one of the two, never as an osg::Object.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winaccessible-base"

/// The 3D canvas: one OpenGL widget that is both the graphics window and a
/// composite viewer whose views all render into it. It renders a frame on
/// every paint message, and by itself whenever a frame would show something
/// new: input waiting for the views, a change announced with requestFrame(),
/// a manipulator still moving, a scene that animates (update callbacks,
/// or particle effects still at work), or the statistics overlay, whose
/// figures change with every frame. Otherwise it renders nothing. It keeps
/// ratio viewports and the cameras' projections in step with its size.
/// A frame draws no more of each scene than its DrawBudget allows, so no
/// scene can hold the event loop for long; whenever a finished frame left
/// drawables out, or stopped doing so, the target hears SEL_CHANGED with
/// the budget.
class FXOSGCompositeViewer : public GraphicsWindowFOX, public osgViewer::CompositeViewer {
  FXDECLARE(FXOSGCompositeViewer)
private:
  typedef std::chrono::steady_clock Clock;
  bool               frameRequested;      // a change that no frame shows yet
  Clock::time_point  lastFrameStart;      // when the last frame began
  Clock::time_point  lastFrameEnd;        // when it was done
  Clock::time_point  eventsWaitingSince;  // since when a due frame lets waiting events go first
  ParticleActivity   particles;           // the views' particle effects, which animate unseen by the library
  osg::ref_ptr<StatsOverlay> statsOverlay; // the statistics over the whole canvas, shared by the views
  osg::ref_ptr<DrawBudget> drawBudget;     // how much of its scene each view may draw in a frame
  int largestPicture;                      // the renderer's largest off-screen picture side, once known
  std::vector<osg::Node*> lastScenes;       // the scenes the last frame showed, only ever compared
  bool               timeHeld;            // the scenes' time stands still
  double             heldTime;            // the simulation time it stands at
  double             timeBehind;          // how far the simulation time is behind the reference time
protected:
  FXOSGCompositeViewer();
private:
  FXOSGCompositeViewer(const FXOSGCompositeViewer&);
  FXOSGCompositeViewer& operator=(const FXOSGCompositeViewer&);
  void followCanvasSize(osgViewer::View* view, FX::FXint width, FX::FXint height);
  bool sceneAnimates(osgViewer::View* view) const;
  std::vector<osg::Node*> scenes();
  void budgetFrame();
  void budgetCulls(osgViewer::View* view);
  void scheduleFrame();
  FX::FXuint frameDelay() const;
  bool eventsGoFirst();
  bool inputWaiting();
  double referenceTimeNow() const;
protected:
  virtual void eventQueued();
public:
  long onConfigure(FX::FXObject*, FX::FXSelector, void*);
  long onPaint(FX::FXObject*, FX::FXSelector, void*);
  long onUpdate(FX::FXObject*, FX::FXSelector, void*);
  long onFrame(FX::FXObject*, FX::FXSelector, void*);
public:
  enum {
    ID_FRAME = GraphicsWindowFOX::ID_LAST,
    ID_LAST
  };
public:
  /// Construct with the arguments of an FXGLCanvas.
  FXOSGCompositeViewer(FX::FXComposite* p, FX::FXGLVisual* vis, FX::FXObject* tgt = NULL, FX::FXSelector sel = 0,
                       FX::FXuint opts = 0, FX::FXint x = 0, FX::FXint y = 0, FX::FXint w = 0, FX::FXint h = 0);

  /// Create the native window and the OpenGL context.
  virtual void create();

  /// Render one frame of every view now.
  void renderFrame();

  /// Ask for a frame soon: the scene or a view changed in a way that the
  /// viewer cannot see by itself (an edit, a colour, a new view). What in
  /// the scenes animates is looked for again.
  void requestFrame();

  /// Whether a frame would show something that the last one did not.
  bool needsFrame();

  /// Hold the scenes' time, or let it go on: while it is held every frame
  /// has the simulation time of the last frame before, so whatever plays
  /// by it (animations, sequences, particles, animation paths) stands
  /// still while the cameras still move; let go, it goes on from where it
  /// stood. Nothing in the scenes changes for it.
  void holdTime(bool held);

  /// Whether the scenes' time is held.
  bool isTimeHeld() const { return timeHeld; }

  /// The library's advance, with the simulation time held or behind the
  /// reference time by as long as it was held.
  virtual void advance(double simulationTime = USE_REFERENCE_TIME);

  /// The view that keys and view commands act on: the view with the focus
  /// (the last one under the pointer), or the first view before any has had
  /// it; NULL without views.
  osgViewer::View* getFocusedView();

  /// The statistics overlay; a view hears its key once it is among the
  /// view's event handlers.
  StatsOverlay* getStatsOverlay() const { return statsOverlay.get(); }

  /// How much of its scene each view may draw in a frame, and how much the
  /// last frame left out.
  const DrawBudget* getDrawBudget() const { return drawBudget.get(); }

  /// Render a frame now, with the whole of every scene, and return the
  /// picture that the view drew in its viewport, or NULL when there was
  /// nothing to draw.
  osg::ref_ptr<osg::Image> captureView(osgViewer::View* view);

  /// Render a frame now, with the whole of every scene, and return the
  /// view's picture at another size, drawn off the screen through the
  /// view's camera: its vertical extent stays and the sides follow the
  /// picture's shape. NULL when the view has no viewport with an area or
  /// the size is beyond getLargestPicture().
  osg::ref_ptr<osg::Image> captureView(osgViewer::View* view, int width, int height);

  /// The largest width and height of a picture drawn off the screen, as
  /// the renderer allows it; 0 before the canvas has its context.
  int getLargestPicture();

  /// Take a view out of the viewer, with its camera off the canvas, so that
  /// it draws no more; the views after it move down by one.
  void detachView(osgViewer::View* view);

  /// Append a view, with its camera drawing into the canvas: a new view or
  /// one detached before.
  void attachView(osgViewer::View* view);

  /// The scene view that draws the view's camera, or NULL.
  osgUtil::SceneView* getSceneView(osgViewer::View* view);

  virtual ~FXOSGCompositeViewer();
};

#pragma GCC diagnostic pop

}

#endif
