#include "views/TransformDragCallback.h"
#include "document/SceneDocument.h"
#include "editing/SceneEdits.h"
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
  if (dragging) return;
  target = transform;
  parentToWorld = toWorld;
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

bool TransformDragCallback::follow(const osgManipulator::MotionCommand& command, Part moved) {
  if (!target.valid()) return false;
  switch (command.getStage()) {
    case osgManipulator::MotionCommand::START: start(moved); break;
    case osgManipulator::MotionCommand::MOVE: move(command); break;
    case osgManipulator::MotionCommand::FINISH: finish(); break;
    default: return false;
  }
  return true;
}

void TransformDragCallback::start(Part moved) {
  dragging = true;
  part = moved;
  before = transformValueOf(*target);
  startMatrix = matrixOf(*target);
}

// A command's motion is the whole of the drag since its start, in the
// command's own frame; taken to the world and from there into the frame
// of the transform's parent, it comes after the matrix the drag started
// from. A position-attitude transform's pivot stays where it was.
void TransformDragCallback::move(const osgManipulator::MotionCommand& command) {
  if (!dragging) return;
  const osg::Matrixd worldMotion = command.getWorldToLocal() * command.getMotionMatrix() * command.getLocalToWorld();
  const osg::Matrixd moved = startMatrix * parentToWorld * worldMotion * osg::Matrixd::inverse(parentToWorld);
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

void TransformDragCallback::finish() {
  if (!dragging) return;
  dragging = false;
  SceneEdits(*document).take([&](SceneWriter& writer) {
    return TransformDragCommand::ended(&writer, target.get(), before, actionOf(part));
  });
}
