#include "views/TransformDragCallback.h"
#include "document/SceneDocument.h"
#include "editing/SceneEdits.h"
#include "editing/SequenceCommand.h"
#include "editing/TransformDragCommand.h"

#include <algorithm>
#include <cmath>
#include <osg/MatrixTransform>
#include <osg/PositionAttitudeTransform>

namespace {

const char* actionOf(TransformDragCallback::Part part) {
  switch (part) {
    case TransformDragCallback::POSITION: return "Move";
    case TransformDragCallback::ATTITUDE: return "Rotate";
    default: return "Scale";
  }
}

// The handles' axes are turned into place, and a turn by a right angle
// leaves a trace of the other axes: a move along one axis would change the
// others by a millionth of a millionth. Such traces go.
osg::Vec3d withoutTraces(const osg::Vec3d& move) {
  const double largest = std::max(std::fabs(move.x()), std::max(std::fabs(move.y()), std::fabs(move.z())));
  osg::Vec3d kept = move;
  for (int axis = 0; axis < 3; ++axis)
    if (std::fabs(kept[axis]) < largest * 1e-9) kept[axis] = 0.0;
  return kept;
}

}

osg::Matrixd TransformDragCallback::matrixOf(const osg::Transform& transform) {
  osg::Matrixd matrix;
  transform.computeLocalToWorldMatrix(matrix, NULL);
  return matrix;
}

TransformDragCallback::TransformDragCallback(SceneDocument* document)
    : document(document), dragging(false), part(POSITION) {}

TransformDragCallback::~TransformDragCallback() {}

void TransformDragCallback::setTarget(osg::Transform* transform, const osg::Matrixd& toWorld) {
  std::vector<Target> targets;
  if (transform) targets.push_back(Target{transform, toWorld});
  setTargets(targets);
}

void TransformDragCallback::setTargets(const std::vector<Target>& targets) {
  if (dragging) return;
  moved.clear();
  for (const Target& target : targets) {
    Moved one;
    one.transform = target.transform;
    one.parentToWorld = target.parentToWorld;
    moved.push_back(one);
  }
}

bool TransformDragCallback::receive(const osgManipulator::MotionCommand& command) {
  return follow(command, POSITION);
}

bool TransformDragCallback::receive(const osgManipulator::TranslateInLineCommand& command) {
  return follow(command, POSITION);
}

bool TransformDragCallback::receive(const osgManipulator::TranslateInPlaneCommand& command) {
  return follow(command, POSITION);
}

bool TransformDragCallback::receive(const osgManipulator::Scale1DCommand& command) {
  return follow(command, SCALE);
}

bool TransformDragCallback::receive(const osgManipulator::Scale2DCommand& command) {
  return follow(command, SCALE);
}

bool TransformDragCallback::receive(const osgManipulator::ScaleUniformCommand& command) {
  return follow(command, SCALE);
}

bool TransformDragCallback::receive(const osgManipulator::Rotate3DCommand& command) {
  return follow(command, ATTITUDE);
}

bool TransformDragCallback::follow(const osgManipulator::MotionCommand& command, Part changed) {
  if (!getTarget()) return false;
  switch (command.getStage()) {
    case osgManipulator::MotionCommand::START: start(changed); break;
    case osgManipulator::MotionCommand::MOVE: move(command); break;
    case osgManipulator::MotionCommand::FINISH: finish(); break;
    default: return false;
  }
  return true;
}

// A transform that has gone from the scene since it was chosen stays where
// the scene left it.
void TransformDragCallback::start(Part changed) {
  dragging = true;
  part = changed;
  for (Moved& one : moved) {
    osg::ref_ptr<osg::Transform> transform;
    if (!one.transform.lock(transform)) continue;
    one.before = transformValueOf(*transform);
    one.startMatrix = matrixOf(*transform);
  }
}

// A command's motion is the whole of the drag since its start, in the
// command's own frame; taken to the world, it is the same for every
// transform the drag moves.
void TransformDragCallback::move(const osgManipulator::MotionCommand& command) {
  if (!dragging) return;
  const osg::Matrixd worldMotion = command.getWorldToLocal() * command.getMotionMatrix() * command.getLocalToWorld();
  for (const Moved& one : moved) moveOne(one, worldMotion);
}

// The motion in the world, taken into the frame of the transform's
// parent, comes after the matrix the drag started from. A position-
// attitude transform's pivot stays where it was.
void TransformDragCallback::moveOne(const Moved& one, const osg::Matrixd& worldMotion) {
  osg::ref_ptr<osg::Transform> target;
  if (!one.transform.lock(target)) return;
  const osg::Matrixd moved = one.startMatrix * one.parentToWorld * worldMotion * osg::Matrixd::inverse(one.parentToWorld);
  const TransformValue& before = one.before;
  TransformValue value = before;
  if (target->asMatrixTransform() && part == POSITION) {
    const osg::Vec3d start = before.matrix.getTrans();
    value.matrix.setTrans(start + withoutTraces(moved.getTrans() - start));
  } else if (target->asMatrixTransform()) {
    value.matrix = moved;
  } else if (const osg::PositionAttitudeTransform* pat = target->asPositionAttitudeTransform()) {
    osg::Vec3d position, scale;
    osg::Quat attitude, scaleOrientation;
    (osg::Matrixd::translate(pat->getPivotPoint()) * moved).decompose(position, attitude, scale, scaleOrientation);
    if (part == POSITION) value.position = before.position + withoutTraces(position - before.position);
    if (part == ATTITUDE) value.attitude = attitude;
    if (part == SCALE) value.scale = scale;
  }
  SceneEdits(*document).dragTransform(target.get(), value);
}

// One step for every transform the drag changed; none when it changed none.
void TransformDragCallback::finish() {
  if (!dragging) return;
  dragging = false;
  SceneEdits(*document).take([&](SceneWriter& writer) -> EditCommand* {
    std::vector<EditCommand*> steps;
    for (const Moved& one : moved) {
      osg::ref_ptr<osg::Transform> transform;
      if (!one.transform.lock(transform)) continue;
      if (EditCommand* step = TransformDragCommand::ended(&writer, transform.get(), one.before, actionOf(part)))
        steps.push_back(step);
    }
    if (steps.size() < 2) return steps.empty() ? NULL : steps.front();
    SequenceCommand* sequence = new SequenceCommand(actionOf(part), SequenceCommand::Maker());
    for (EditCommand* step : steps) sequence->append(step);
    return sequence;
  });
}
