/*
 * Checks that a translation, a rotation and a scale can be joined into a matrix, taken out of it
 * again and shown as text without drifting. A PositionAttitudeTransform is the independent measure
 * for composeMatrix, and the later tests then use composeMatrix to make the input of
 * decomposeMatrix. An empty answer from whyNotDecomposable means that the matrix can be taken
 * apart, any other text is the reason it cannot. The tests that expect the same parts back draw on
 * CANONICAL, since other parts, such as a turn of 4, come back in another form.
 */
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <osg/PositionAttitudeTransform>
#include <osg/io_utils>
#include <sstream>

#include "document/NumberFormat.h"
#include "editing/TransformParts.h"

namespace {

// Some system header takes the name PI for a macro.
const double FULL_TURN = 4 * osg::PI_2;

// The angle is in radians. The axis is stored as given, so a case that wants a unit axis divides
// by the length itself, as (1, 2, 3) / sqrt(14) does.
TransformParts parts(osg::Vec3d translation, double angle, osg::Vec3d axis, osg::Vec3d scale) {
  return TransformParts{translation, angle, axis, scale};
}

// Parts as they come out of a decomposition: the angle between 0 and pi,
// a unit axis, positive scales.
const TransformParts CANONICAL[] = {
    parts(osg::Vec3d(0, 0, 0), 0.0, osg::Vec3d(0, 0, 1), osg::Vec3d(1, 1, 1)),
    parts(osg::Vec3d(2, -3, 4.5), 0.0, osg::Vec3d(0, 0, 1), osg::Vec3d(1, 1, 1)),
    parts(osg::Vec3d(0, 0, 0), osg::PI_2, osg::Vec3d(0, 0, 1), osg::Vec3d(1, 1, 1)),
    parts(osg::Vec3d(10, 20, 30), 0.7, osg::Vec3d(1, 2, 3) / std::sqrt(14.0), osg::Vec3d(2, 0.5, 3)),
    parts(osg::Vec3d(-1e4, 0, 1e-3), 3.0, osg::Vec3d(0, 1, 0), osg::Vec3d(1e3, 1e-3, 1)),
};

std::string describe(const TransformParts& p) {
  std::ostringstream text;
  text << "t " << p.translation << " angle " << p.angle << " axis " << p.axis << " scale " << p.scale;
  return text.str();
}

void expectNear(const osg::Matrixd& actual, const osg::Matrixd& expected, double tolerance) {
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column)
      EXPECT_NEAR(actual(row, column), expected(row, column), tolerance) << "entry " << row << ", " << column;
}

void expectNear(const osg::Vec3d& actual, const osg::Vec3d& expected, double tolerance) {
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(actual[k], expected[k], tolerance) << "component " << k;
}

// What is left of a value once it was shown and read back: with six digits 0.2672612 becomes
// 0.267261. The formatted number is a temporary that lives to the end of the statement, long
// enough for strtod to read its text.
double panelRoundTrip(double value) {
  return std::strtod(formatNumber(value).text(), NULL);
}

// Each number is rounded on its own, so a slanted axis comes out only nearly of unit length.
TransformParts panelRoundTrip(const TransformParts& p) {
  TransformParts shown = p;
  shown.angle = panelRoundTrip(p.angle);
  for (int k = 0; k < 3; ++k) {
    shown.translation[k] = panelRoundTrip(p.translation[k]);
    shown.axis[k] = panelRoundTrip(p.axis[k]);
    shown.scale[k] = panelRoundTrip(p.scale[k]);
  }
  return shown;
}

// Comparing these ten numbers as text is exact in the digits shown and blind to differences below
// them.
std::string panelTexts(const TransformParts& p) {
  std::string texts = formatNumber(p.angle).text();
  for (int k = 0; k < 3; ++k)
    texts = texts + " " + formatNumber(p.translation[k]).text() + " " + formatNumber(p.axis[k]).text() + " " +
            formatNumber(p.scale[k]).text();
  return texts;
}

}

TEST(TransformParts, ComposeAsAPositionAttitudeTransformDoes) {
  const TransformParts cases[] = {
      CANONICAL[3], CANONICAL[4],
      // Angles past pi and mirrors are composed as given.
      parts(osg::Vec3d(1, 2, 3), 4.0, osg::Vec3d(0, 0, -2), osg::Vec3d(-1, 2, 1)),
  };
  for (const TransformParts& c : cases) {
    SCOPED_TRACE(describe(c));
    osg::ref_ptr<osg::PositionAttitudeTransform> transform = new osg::PositionAttitudeTransform;
    transform->setPosition(c.translation);
    transform->setAttitude(rotationOf(c));
    transform->setScale(c.scale);
    osg::Matrixd expected;
    // The matrix starts as the identity and the transform multiplies itself onto it, which leaves
    // the transform's own matrix.
    transform->computeLocalToWorldMatrix(expected, NULL);
    expectNear(composeMatrix(c), expected, 1e-9);
    // And the transform's own parts compose to the same matrix.
    expectNear(composeMatrix(transformPartsOf(*transform)), expected, 1e-9);
  }
}

TEST(TransformParts, ThePartsOfAnUntouchedTransformAreTheNeutralOnes) {
  osg::ref_ptr<osg::PositionAttitudeTransform> transform = new osg::PositionAttitudeTransform;
  const TransformParts neutral = transformPartsOf(*transform);
  // These comparisons are exact, without a tolerance. A turn of 0 has no axis of its own, so Z is
  // a convention that this test holds fast.
  EXPECT_EQ(neutral.translation, osg::Vec3d(0, 0, 0));
  EXPECT_EQ(neutral.angle, 0.0);
  EXPECT_EQ(neutral.axis, osg::Vec3d(0, 0, 1));
  EXPECT_EQ(neutral.scale, osg::Vec3d(1, 1, 1));
}

TEST(TransformParts, DecomposeGivesBackThePartsOfAProduct) {
  for (const TransformParts& c : CANONICAL) {
    SCOPED_TRACE(describe(c));
    const osg::Matrixd matrix = composeMatrix(c);
    ASSERT_EQ(whyNotDecomposable(matrix), "");
    const TransformParts found = decomposeMatrix(matrix);
    expectNear(found.translation, c.translation, 1e-9);
    EXPECT_NEAR(found.angle, c.angle, 1e-9);
    // At angle 0 every axis gives the same matrix, so there is none to recover. The other angles
    // in the table lie below pi, where the sign of the axis is settled; at pi an axis and its
    // opposite would both fit.
    if (c.angle != 0.0) expectNear(found.axis, c.axis, 1e-9);
    // The tolerance grows with the scale: (1000, 0.001, 1) has a length of about 1000, which
    // allows an error of about 1e-6 on each component.
    expectNear(found.scale, c.scale, 1e-9 * c.scale.length());
  }
}

TEST(TransformParts, DecomposeTurnsTheShorterWayAndKeepsMirrorsOnTheirAxis) {
  const struct Case {
    TransformParts composed;
    TransformParts expected;
  } cases[] = {
      // A turn of 4 about z is a turn of 2 pi - 4 about -z.
      {parts(osg::Vec3d(), 4.0, osg::Vec3d(0, 0, 1), osg::Vec3d(1, 1, 1)),
       parts(osg::Vec3d(), FULL_TURN - 4.0, osg::Vec3d(0, 0, -1), osg::Vec3d(1, 1, 1))},
      // A plain mirror is a negative scale on its axis, with no rotation.
      {parts(osg::Vec3d(), 0.0, osg::Vec3d(0, 0, 1), osg::Vec3d(1, -2, 1)),
       parts(osg::Vec3d(), 0.0, osg::Vec3d(0, 0, 1), osg::Vec3d(1, -2, 1))},
      {parts(osg::Vec3d(5, 0, 0), 0.0, osg::Vec3d(0, 0, 1), osg::Vec3d(1, 1, -3)),
       parts(osg::Vec3d(5, 0, 0), 0.0, osg::Vec3d(0, 0, 1), osg::Vec3d(1, 1, -3))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(describe(c.composed));
    const TransformParts found = decomposeMatrix(composeMatrix(c.composed));
    expectNear(found.translation, c.expected.translation, 1e-9);
    // For the turn of 4 this is about 2.283. The angle and the sign of the axis must change
    // together, as either change alone would be another rotation.
    EXPECT_NEAR(found.angle, c.expected.angle, 1e-9);
    if (c.expected.angle != 0.0) expectNear(found.axis, c.expected.axis, 1e-9);
    expectNear(found.scale, c.expected.scale, 1e-9);
  }
  // A mirror under a rotation still composes back to the same matrix.
  const osg::Matrixd mirrored = composeMatrix(parts(osg::Vec3d(1, 2, 3), 1.0, osg::Vec3d(1, 1, 0), osg::Vec3d(2, 3, -4)));
  // Only the matrices are compared: a negative determinant tells that an odd number of axes is
  // mirrored, but not which, so the minus of -4 may come back on another axis with a rotation to
  // match.
  expectNear(composeMatrix(decomposeMatrix(mirrored)), mirrored, 1e-9);
}

TEST(TransformParts, SaysInOneLineWhyAMatrixIsNoProductOfItsParts) {
  osg::Matrixd shear;  // x leans towards y
  shear(1, 0) = 0.5;
  osg::Matrixd flat = osg::Matrixd::scale(1, 0, 1);
  osg::Matrixd notFinite;
  // Entry (3, 0) is the translation along X. It belongs neither to the axes nor to the last
  // column, so checks of those alone would miss it.
  notFinite(3, 0) = std::nan("");
  osg::Matrixd uniformW;
  uniformW(3, 3) = 2.0;
  // The first two cases must be accepted, so that a check that refuses too much fails as well. In
  // the shear under a scale, rows 0 and 1 become (100, 0, 0) and (50, 0.01, 0), which are nearly
  // parallel although their lengths differ little.
  const struct Case {
    const char* name;
    osg::Matrixd matrix;
    const char* reason;
  } cases[] = {
      {"identity", osg::Matrixd(), ""},
      {"product", composeMatrix(CANONICAL[3]), ""},
      {"shear", shear, "The matrix shears: its axes are not at right angles."},
      {"shear under a scale", shear * osg::Matrixd::scale(100, 0.01, 1), "The matrix shears: its axes are not at right angles."},
      {"perspective", osg::Matrixd::perspective(45, 1, 1, 100), "The matrix projects: its last column is not 0, 0, 0, 1."},
      {"w of 2", uniformW, "The matrix projects: its last column is not 0, 0, 0, 1."},
      {"zero scale", flat, "The matrix flattens an axis to nothing."},
      {"not a number", notFinite, "The matrix holds a value that is not a finite number."},
  };
  for (const Case& c : cases) EXPECT_EQ(whyNotDecomposable(c.matrix), c.reason) << c.name;
}

// A matrix written to a file with six digits, or made again from the
// panel's six-digit numbers, is still taken apart, and shows the same
// numbers again.
TEST(TransformParts, SurvivesARoundTripThroughThePanelsNumbers) {
  for (const TransformParts& c : CANONICAL) {
    SCOPED_TRACE(describe(c));
    osg::Matrixd written = composeMatrix(c);
    // Rounding the entries separately can tilt the axes slightly off their right angles, so the
    // shear check has to leave room for errors of that size.
    for (int row = 0; row < 4; ++row)
      for (int column = 0; column < 4; ++column) written(row, column) = panelRoundTrip(written(row, column));
    EXPECT_EQ(whyNotDecomposable(written), "");

    const TransformParts shown = panelRoundTrip(decomposeMatrix(composeMatrix(c)));
    const osg::Matrixd retyped = composeMatrix(shown);
    ASSERT_EQ(whyNotDecomposable(retyped), "");
    // The texts must be the same, not merely close, or a number would change by itself when shown
    // and typed again. That includes the axis at angle 0, which is the decomposition's own choice.
    EXPECT_EQ(panelTexts(decomposeMatrix(retyped)), panelTexts(shown));
  }
}
