#include <gtest/gtest.h>

#include "panels/TransformFieldEdit.h"

namespace {

using F = TransformField;
using A = TransformFieldAction;

const char* const ZERO_SCALE = "A scale needs three non-zero components: a zero would flatten the node for good.";
const char* const ZERO_AXIS = "A rotation needs an axis of non-zero length: give the axis a direction, or the angle 0.";

const TransformParts SHOWN = {osg::Vec3d(1, 2, 0.123456789), 0.5, osg::Vec3d(0, 0, 1), osg::Vec3d(1, 2, 3)};
const TransformParts UNTURNED = {osg::Vec3d(), 0.0, osg::Vec3d(0, 0, 1), osg::Vec3d(1, 1, 1)};

bool operator==(const TransformParts& a, const TransformParts& b) {
  return a.translation == b.translation && a.angle == b.angle && a.axis == b.axis && a.scale == b.scale;
}

TransformParts with(TransformParts parts, F field, double value) {
  switch (field) {
    case F::TranslationX: parts.translation.x() = value; break;
    case F::TranslationY: parts.translation.y() = value; break;
    case F::TranslationZ: parts.translation.z() = value; break;
    case F::Angle: parts.angle = value; break;
    case F::AxisX: parts.axis.x() = value; break;
    case F::AxisY: parts.axis.y() = value; break;
    case F::AxisZ: parts.axis.z() = value; break;
    case F::ScaleX: parts.scale.x() = value; break;
    case F::ScaleY: parts.scale.y() = value; break;
    case F::ScaleZ: parts.scale.z() = value; break;
  }
  return parts;
}

}

TEST(TransformFieldEdit, AppliesKeepsOrRefusesEachTypedText) {
  const struct Case {
    const TransformParts& shown;
    F field;
    const char* text;
    A action;
    double value;          // the field's value after an applied edit
    const char* refusal;   // the status text of a refused one
  } cases[] = {
      // Each field reaches its own part, and only that.
      {SHOWN, F::TranslationX, "2", A::Apply, 2.0, ""},
      {SHOWN, F::TranslationY, " -7.5 ", A::Apply, -7.5, ""},
      {SHOWN, F::TranslationZ, "1e3", A::Apply, 1000.0, ""},
      {SHOWN, F::Angle, "3.14159", A::Apply, 3.14159, ""},
      {SHOWN, F::AxisX, "1", A::Apply, 1.0, ""},
      {SHOWN, F::AxisY, "-1", A::Apply, -1.0, ""},
      {SHOWN, F::ScaleY, "-1", A::Apply, -1.0, ""},
      {SHOWN, F::ScaleZ, "0.001", A::Apply, 0.001, ""},
      // Typed values keep double precision.
      {SHOWN, F::TranslationX, "0.1234567891", A::Apply, 0.1234567891, ""},
      // The text it was filled with, or its value written another way,
      // changes nothing: the full-precision value is not rounded.
      {SHOWN, F::TranslationZ, "0.123457", A::Keep, 0.123456789, ""},
      {SHOWN, F::TranslationX, "1", A::Keep, 1.0, ""},
      {SHOWN, F::TranslationX, "1.000", A::Keep, 1.0, ""},
      // Not one finite number.
      {SHOWN, F::TranslationX, "abc", A::Refuse, 0, "Not a number: abc"},
      {SHOWN, F::Angle, "", A::Refuse, 0, "Not a number: "},
      {SHOWN, F::ScaleX, "2 3", A::Refuse, 0, "Not a number: 2 3"},
      {SHOWN, F::AxisZ, "nan", A::Refuse, 0, "Not a number: nan"},
      {SHOWN, F::TranslationY, "1e999", A::Refuse, 0, "Not a number: 1e999"},
      // A zero scale flattens the node.
      {SHOWN, F::ScaleX, "0", A::Refuse, 0, ZERO_SCALE},
      {SHOWN, F::ScaleZ, "-0", A::Refuse, 0, ZERO_SCALE},
      // Tiny is not zero: a transform keeps double precision.
      {SHOWN, F::ScaleY, "1e-50", A::Apply, 1e-50, ""},
      // An axis of length zero turns about nothing, unless the angle is 0.
      {SHOWN, F::AxisZ, "0", A::Refuse, 0, ZERO_AXIS},
      {UNTURNED, F::AxisZ, "0", A::Hold, 0.0, ""},
      // An axis that makes the same rotation is held as typed: the axis of
      // no rotation, or a longer one of the same direction.
      {UNTURNED, F::AxisX, "1", A::Hold, 1.0, ""},
      {SHOWN, F::AxisZ, "2", A::Hold, 2.0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "field " << int(c.field) << " text \"" << c.text << "\"");
    const TransformFieldEdit edit = editTransformField(c.shown, c.field, c.text);
    EXPECT_EQ(edit.action, c.action);
    EXPECT_EQ(edit.refusal, c.refusal);
    if (c.action == A::Apply || c.action == A::Hold) {
      EXPECT_TRUE(edit.parts == with(c.shown, c.field, c.value));
    } else {
      EXPECT_TRUE(edit.parts == c.shown);  // a kept or refused text leaves the parts as shown
      EXPECT_EQ(fieldValue(edit.parts, c.field), fieldValue(c.shown, c.field));
    }
  }
}

TEST(TransformFieldEdit, AnAngleOnAZeroAxisIsRefusedWhicheverFieldComesLast) {
  TransformParts axisless = UNTURNED;
  axisless.axis = osg::Vec3d(0, 0, 0);
  EXPECT_EQ(editTransformField(axisless, F::Angle, "1").refusal, ZERO_AXIS);
  EXPECT_EQ(editTransformField(axisless, F::Angle, "0").action, A::Keep);
  const TransformFieldEdit directed = editTransformField(axisless, F::AxisY, "1");
  EXPECT_EQ(directed.action, A::Hold);
  EXPECT_EQ(directed.parts.axis, osg::Vec3d(0, 1, 0));
  const TransformFieldEdit turned = editTransformField(directed.parts, F::Angle, "1");
  EXPECT_EQ(turned.action, A::Apply);
  EXPECT_EQ(turned.parts.axis, osg::Vec3d(0, 1, 0));
}
