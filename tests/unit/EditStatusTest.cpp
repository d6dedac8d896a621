/*
 * Checks the status line shown after an edit, as a table of inputs and exact texts for each of the
 * two functions. editStatus words a structural edit from its kind and the object's name, and
 * transformEditStatus words a change of a transform from the field edited and the full set of
 * values. No document or window is needed, only the objects themselves.
 */
#include <gtest/gtest.h>
#include <osg/Geode>
#include <osg/PositionAttitudeTransform>
#include <osg/PrimitiveSet>

#include "panels/EditStatus.h"

TEST(EditStatus, NamesTheEditAndTheObjectAsItsRowDoes) {
  osg::ref_ptr<osg::Geode> fixed = new osg::Geode;
  fixed->setName("FixedGeode");
  osg::ref_ptr<osg::Group> anonymous = new osg::Group;
  osg::ref_ptr<osg::DrawArrays> triangles = new osg::DrawArrays(GL_TRIANGLES, 0, 3);
  osg::ref_ptr<osg::Group> longName = new osg::Group;
  longName->setName(std::string(3000, 'n'));
  const struct Case {
    StructureEdit edit;
    // A reference, so the ref_ptrs above must keep the objects alive until the loop is done.
    const osg::Object& object;
    std::string status;
  } cases[] = {
      {StructureEdit::Deleted, *fixed, "Deleted FixedGeode"},
      {StructureEdit::Deleted, *anonymous, "Deleted <anonymous>"},
      {StructureEdit::Deleted, *triangles, "Deleted TRIANGLES"},
      {StructureEdit::Duplicated, *fixed, "Duplicated FixedGeode"},
      {StructureEdit::Grouped, *fixed, "Grouped FixedGeode"},
      {StructureEdit::PutUnderTransform, *fixed, "Put FixedGeode under a transform"},
      {StructureEdit::SwitchedOn, *fixed, "Switched FixedGeode on"},
      {StructureEdit::SwitchedOff, *anonymous, "Switched <anonymous> off"},
      // A name too long to show is cut as in the tree.
      {StructureEdit::Deleted, *longName, "Deleted " + std::string(2000, 'n') + "..."},
  };
  for (const Case& c : cases) EXPECT_EQ(editStatus(c.edit, c.object), c.status);
}

TEST(EditStatus, NamesATransformEditByThePartItChanged) {
  osg::ref_ptr<osg::PositionAttitudeTransform> mover = new osg::PositionAttitudeTransform;
  mover->setName("Mover");
  // One set of values serves all rows, and the field picks which goes into the text. Numbers show
  // six significant digits at most: 1.5707963 reads 1.5708.
  const TransformParts parts = {osg::Vec3d(2, 0, 0), 1.5707963, osg::Vec3d(0, 0, 1), osg::Vec3d(2, 0.5, 1e-5)};
  const struct Case {
    TransformField field;
    const char* status;
  } cases[] = {
      {TransformField::TranslationX, "Moved Mover to 2, 0, 0"},
      {TransformField::TranslationZ, "Moved Mover to 2, 0, 0"},
      {TransformField::Angle, "Rotated Mover by 1.5708 about 0, 0, 1"},
      {TransformField::AxisY, "Rotated Mover by 1.5708 about 0, 0, 1"},
      {TransformField::ScaleX, "Scaled Mover to 2, 0.5, 1E-05"},
      {TransformField::ScaleZ, "Scaled Mover to 2, 0.5, 1E-05"},
  };
  // Rows come in pairs with the same text, so the field's number tells which one failed.
  for (const Case& c : cases) EXPECT_EQ(transformEditStatus(*mover, c.field, parts), c.status) << int(c.field);
}
