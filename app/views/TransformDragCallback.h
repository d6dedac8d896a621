#ifndef TRANSFORMDRAGCALLBACK_H
#define TRANSFORMDRAGCALLBACK_H

#include <osg/Matrixd>
#include <osg/Transform>
#include <osg/observer_ptr>
#include <osgManipulator/Command>
#include <osgManipulator/Constraint>

#include "document/TransformValue.h"

class SceneDocument;

/// Carries the motion of a handle to the transform it stands for: each
/// move of a drag writes the transform through the document, so that the
/// views, the highlight and the bounds follow, and the end of the drag
/// takes the whole of it into the history as one step. A drag that ends
/// where it started is no step.
///
/// The handles stand in the world, the transform below its parents: a
/// motion that the handles report in world coordinates is taken into the
/// transform's own frame, as the library's transform updating does. A move
/// changes only a position-attitude transform's position, a turn only its
/// attitude and a scale only its scale, so that the other parts keep their
/// exact values.
class TransformDragCallback : public osgManipulator::DraggerCallback {
public:
  /// What a drag changes, and the step's name.
  enum Part { POSITION, ATTITUDE, SCALE };
private:
  SceneDocument*                    document;       // writes the transform and keeps the history
  osg::observer_ptr<osg::Transform> target;         // the transform the handles stand for; the scene owns it
  osg::Matrixd                      parentToWorld;  // the target's parents' transforms, from the scene's top
  bool                              dragging;       // between the start and the end of a drag
  Part                              part;           // what the drag under way changes
  TransformValue                    before;         // the target's value when the drag started
  osg::Matrixd                      startMatrix;    // the target's matrix then
private:
  TransformDragCallback(const TransformDragCallback&);
  TransformDragCallback& operator=(const TransformDragCallback&);
  bool follow(const osgManipulator::MotionCommand& command, Part moved);
  void start(Part moved);
  void move(const osgManipulator::MotionCommand& command);
  void finish();
protected:
  virtual ~TransformDragCallback();
public:
  explicit TransformDragCallback(SceneDocument* document);

  /// The matrix a transform puts its children under, from its own values.
  static osg::Matrixd matrixOf(const osg::Transform& transform);

  /// Make transform, below parents whose transforms take it to the world
  /// by parentToWorld, the one that drags move; NULL: none. A drag under
  /// way keeps the transform it started with.
  void setTarget(osg::Transform* transform, const osg::Matrixd& parentToWorld);

  /// The transform that drags move, NULL when none.
  osg::Transform* getTarget() const { return target.get(); }

  /// Whether a drag has started and not ended.
  bool isDragging() const { return dragging; }

  /// What the drag under way, or the last one, changes.
  Part getPart() const { return part; }

  virtual bool receive(const osgManipulator::MotionCommand& command);
  virtual bool receive(const osgManipulator::TranslateInLineCommand& command);
  virtual bool receive(const osgManipulator::TranslateInPlaneCommand& command);
  virtual bool receive(const osgManipulator::Scale1DCommand& command);
  virtual bool receive(const osgManipulator::Scale2DCommand& command);
  virtual bool receive(const osgManipulator::ScaleUniformCommand& command);
  virtual bool receive(const osgManipulator::Rotate3DCommand& command);
};

#endif
