#ifndef TRANSFORMHANDLES_H
#define TRANSFORMHANDLES_H

#include <osg/Camera>
#include <osg/Node>
#include <osg/Referenced>
#include <osg/Transform>
#include <osg/observer_ptr>
#include <osg/ref_ptr>
#include <osgManipulator/Dragger>
#include <vector>

#include "views/HandleSnap.h"
#include "views/TransformDragCallback.h"

class SceneDocument;

#include <osgViewer/View>

/// The handles that move, turn or scale the selected transform in the
/// views: the library's draggers, in red, green and blue for the X, Y and
/// Z axes of the transform, of one size on screen whatever the distance.
///
/// Each view draws its own handles, after the scene and over it, from a
/// camera below the view's camera: they are no part of the scene, so no
/// save writes them, no pick of the scene finds them and no bound or
/// framing counts them. Each frame they go where the transform is.
///
/// The window gives them the left button's press, motion and release on
/// the canvas; a press on a handle starts a drag that goes on until the
/// release, and keeps the press from the view's camera. One drag at a time.
/// Other selected transforms can go with the drag, each moved as the
/// shown one is in the world.
class TransformHandles : public osg::Referenced {
public:
  /// Which handles are shown: arrows, rings or boxes.
  enum Mode { MOVE, ROTATE, SCALE };

  /// An object that is also selected, reached through the path from the
  /// scene's top node to its parent.
  struct Companion {
    osg::Object*  object;
    osg::NodePath ancestors;
  };
private:
  // A transform that goes with the drags, and the way down to its parent.
  struct Follower {
    osg::observer_ptr<osg::Transform>          transform;  // the scene owns it
    std::vector<osg::observer_ptr<osg::Node> > path;       // from the scene's top node to its parent
  };
  osg::ref_ptr<TransformDragCallback>        mover;       // takes the drags to the transform and the history
  osg::ref_ptr<HandleSnap>                   snap;        // rounds the drags while Control is held
  Mode                                       mode;        // the handles every view shows
  osg::observer_ptr<osg::Transform>          target;      // the transform shown; the scene owns it
  std::vector<osg::observer_ptr<osg::Node> > path;        // from the scene's top node to the target's parent
  std::vector<Follower>                      followers;   // the other transforms a drag moves
  std::vector<osg::observer_ptr<osg::Camera> > overlays;  // each view's camera of the handles
  osg::ref_ptr<osgManipulator::Dragger>      dragged;     // the handles of the drag under way, or NULL
  osg::observer_ptr<osgViewer::View>         dragView;    // the view dragged in
  osgManipulator::PointerInfo                pointer;     // the press's hits, followed through the drag
private:
  TransformHandles(const TransformHandles&);
  TransformHandles& operator=(const TransformHandles&);
  osg::ref_ptr<osgManipulator::Dragger> makeDragger() const;
  bool currentPath(osg::NodePath& nodes) const;
  std::vector<TransformDragCallback::Target> draggedTargets() const;
  bool hitHandles(osgManipulator::Dragger& dragger, const osg::Camera& camera, double x, double y);
  bool sendToDragged(int eventType, double x, double y, bool snapping);
protected:
  virtual ~TransformHandles();
public:
  explicit TransformHandles(SceneDocument* document);

  /// Let the view draw the handles; setting a view's scene data replaces
  /// what its camera draws, so this is called again after that.
  void attachTo(osgViewer::View& view);

  /// Show the handles of object, reached through the path from the
  /// scene's top node to its parent, when it is a position-attitude or a
  /// matrix transform; hide them otherwise. A drag under way goes on with
  /// its own transform.
  void show(osg::Object* object, const osg::NodePath& ancestors);

  /// Let the next drags also move the companions that are position-
  /// attitude or matrix transforms; one below another moved transform,
  /// or above one, goes with it instead. A drag under way goes on with
  /// its own transforms.
  void moveAlso(const std::vector<Companion>& companions);

  /// Show arrows, rings or boxes from now on.
  void setMode(Mode shown);

  Mode getMode() const { return mode; }

  /// The transform whose handles are shown, NULL when none.
  osg::Transform* getTarget() const { return target.get(); }

  /// Where the handles stand and how they are turned, in the world: the
  /// transform's origin and axes, without its scale. False while no
  /// transform is shown, or its path has gone.
  bool frameInWorld(osg::Matrixd& frame) const;

  /// Rounds moves to steps of this length while Control is held.
  void setGridStep(double step) { snap->setGridStep(step); }

  // A drag, in OpenGL window coordinates of the canvas

  /// A press of the left button at a point of the view: true when it hit
  /// a handle, which starts a drag.
  bool press(osgViewer::View& view, double x, double y, bool snapping);

  /// The pointer moved to a point during the drag.
  void drag(double x, double y, bool snapping);

  /// The button came up at a point: the drag ends, as one step of the history.
  void release(double x, double y, bool snapping);

  /// Whether a drag is under way.
  bool isDragging() const { return dragged.valid(); }

  /// What the drag under way, or the last one, changes.
  TransformDragCallback::Part draggedPart() const { return mover->getPart(); }
};

#endif
