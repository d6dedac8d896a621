#ifndef TRANSFORMDRAGCALLBACK_H
#define TRANSFORMDRAGCALLBACK_H

#include <osg/Matrixd>
#include <osg/Transform>
#include <osg/observer_ptr>
#include <osgManipulator/Command>
#include <osgManipulator/Constraint>
#include <vector>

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
///
/// Several transforms can follow one drag: each is moved by the same
/// motion in the world, taken into its own parent's frame, and the end of
/// the drag is one step for all of them.
class TransformDragCallback : public osgManipulator::DraggerCallback {
public:
  /// What a drag changes, and the step's name.
  enum Part { POSITION, ATTITUDE, SCALE };

  /// A transform that drags move, below parents whose transforms take it
  /// to the world by parentToWorld.
  struct Target {
    osg::Transform* transform;
    osg::Matrixd    parentToWorld;
  };
private:
  // A transform that drags move, and where the drag under way started it.
  struct Moved {
    osg::observer_ptr<osg::Transform> transform;      // the scene owns it
    osg::Matrixd                      parentToWorld;  // its parents' transforms, from the scene's top
    TransformValue                    before;         // its value when the drag started
    osg::Matrixd                      startMatrix;    // its matrix then
  };
  SceneDocument*     document;  // writes the transforms and keeps the history
  std::vector<Moved> moved;     // first the transform the handles stand for
  bool               dragging;  // between the start and the end of a drag
  Part               part;      // what the drag under way changes
private:
  TransformDragCallback(const TransformDragCallback&);
  TransformDragCallback& operator=(const TransformDragCallback&);
  bool follow(const osgManipulator::MotionCommand& command, Part changed);
  void start(Part changed);
  void move(const osgManipulator::MotionCommand& command);
  void moveOne(const Moved& one, const osg::Matrixd& worldMotion);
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

  /// Make the targets the transforms that drags move, the first the one
  /// the handles stand for. A drag under way keeps the ones it started with.
  void setTargets(const std::vector<Target>& targets);

  /// The transform that drags move, the first of several; NULL when none.
  osg::Transform* getTarget() const { return moved.empty() ? NULL : moved.front().transform.get(); }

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
