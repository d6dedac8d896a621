/*
 * Tests a table that shows the components of an OSG vertex array as text and writes single cells
 * back. A template builds the same kind of two vertices for each array type, and a helper joins
 * the cells of a row, so that whole rows are compared as strings. The table works on the caller's
 * array and not on a copy: a write raises that array's modified count. Of the types tried, only
 * Vec3Array can be edited.
 */
#include <gtest/gtest.h>
#include <osg/Array>

#include "ToolkitStrings.h"
#include "VertexCells.h"

namespace {

// Two vertices whose last component shows the precision the type keeps.
template <class ArrayType>
osg::ref_ptr<osg::Array> twoVertices() {
  osg::ref_ptr<ArrayType> array = new ArrayType(2);
  typename ArrayType::ElementDataType first, second;
  for (int k = 0; k < ArrayType::ElementDataType::num_components; ++k) {
    first[k] = k + 1;
    second[k] = -(k + 1) * 0.5;
  }
  // Takes the place of the last value from the loop, which is -1.5 for three components. Float and
  // double both hold this number exactly, so 1.23457E+06 is expected for each type.
  second[ArrayType::ElementDataType::num_components - 1] = 1234567.25;
  (*array)[0] = first;
  (*array)[1] = second;
  return array;
}

// Reads as many cells as the table has columns, with a space between them but none in front.
std::string row(const VertexCells& cells, int r) {
  std::string text;
  for (int k = 0; k < cells.getNumColumns(); ++k) text += std::string(k ? " " : "") + cells.cellText(r, k).text();
  return text;
}

}

TEST(VertexCells, ShowsEveryVertexArrayTypeAsTheTableFormatsNumbers) {
  const struct Case {
    const char* type;
    osg::ref_ptr<osg::Array> array;
    int columns;
    const char* firstRow;
    const char* secondRow;
    bool editable;
  } cases[] = {
      {"Vec2Array", twoVertices<osg::Vec2Array>(), 2, "1 2", "-0.5 1.23457E+06", false},
      {"Vec3Array", twoVertices<osg::Vec3Array>(), 3, "1 2 3", "-0.5 -1 1.23457E+06", true},
      {"Vec4Array", twoVertices<osg::Vec4Array>(), 4, "1 2 3 4", "-0.5 -1 -1.5 1.23457E+06", false},
      {"Vec2dArray", twoVertices<osg::Vec2dArray>(), 2, "1 2", "-0.5 1.23457E+06", false},
      {"Vec3dArray", twoVertices<osg::Vec3dArray>(), 3, "1 2 3", "-0.5 -1 1.23457E+06", false},
      {"Vec4dArray", twoVertices<osg::Vec4dArray>(), 4, "1 2 3 4", "-0.5 -1 -1.5 1.23457E+06", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const VertexCells cells(c.array.get());
    // The row and column counts are asserted first, so that no cell outside the table is read
    // below.
    ASSERT_EQ(cells.getNumRows(), 2);
    ASSERT_EQ(cells.getNumColumns(), c.columns);
    EXPECT_EQ(row(cells, 0), c.firstRow);
    EXPECT_EQ(row(cells, 1), c.secondRow);
    EXPECT_EQ(cells.isEditable(), c.editable);
  }
  // Vertices of whole numbers are shown too, read-only.
  osg::ref_ptr<osg::Vec3sArray> shorts = new osg::Vec3sArray;
  shorts->push_back(osg::Vec3s(1, -2, 300));
  const VertexCells cells(shorts.get());
  EXPECT_EQ(row(cells, 0), "1 -2 300");
  EXPECT_FALSE(cells.isEditable());
}

TEST(VertexCells, DoublePrecisionIsShownAsItIsHeld) {
  osg::ref_ptr<osg::Vec3dArray> precise = new osg::Vec3dArray;
  // A float would turn 1e-300 into 0, so its text shows that the double is not narrowed on the
  // way.
  precise->push_back(osg::Vec3d(1.0000001, 1e-300, -2.5e-7));
  const VertexCells cells(precise.get());
  EXPECT_EQ(row(cells, 0), "1 1E-300 -2.5E-07");
  // The text rounds this number to 1, while the cell's value keeps the digits.
  EXPECT_DOUBLE_EQ(cells.cellValue(0, 0), 1.0000001);
}

TEST(VertexCells, WithoutVerticesToShowTheTableHasItsThreeTitlesAndNoRows) {
  osg::ref_ptr<osg::Vec3Array> empty = new osg::Vec3Array;
  // Four elements, but each is a single number and no vertex, so 0 rows are expected and not 4.
  osg::ref_ptr<osg::FloatArray> single = new osg::FloatArray(4);
  const struct Case {
    const char* what;
    osg::Array* array;
  } cases[] = {{"no array", NULL}, {"empty array", empty.get()}, {"one number per vertex", single.get()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const VertexCells cells(c.array);
    EXPECT_EQ(cells.getNumRows(), 0);
    EXPECT_EQ(cells.getNumColumns(), 3);
  }
  EXPECT_EQ(std::string(VertexCells::columnTitle(0)) + VertexCells::columnTitle(1) + VertexCells::columnTitle(2) +
                VertexCells::columnTitle(3),
            "XYZW");
  // Row titles count from 1, row indexes from 0.
  EXPECT_EQ(VertexCells::rowTitle(0), "1");
  EXPECT_EQ(VertexCells::rowTitle(999999), "1000000");
}

TEST(VertexCells, WritesOneComponentOfAnEditableArrayOnly) {
  osg::ref_ptr<osg::Array> vertices = twoVertices<osg::Vec3Array>();
  VertexCells cells(vertices.get());
  // Taken before the write, as the count is compared with it afterwards.
  const unsigned int modifiedBefore = vertices->getModifiedCount();
  ASSERT_TRUE(cells.writeCell(1, 2, 0.25));
  EXPECT_EQ(row(cells, 0), "1 2 3");
  EXPECT_EQ(row(cells, 1), "-0.5 -1 0.25");
  // The renderer uploads the array again only when it is marked dirty.
  EXPECT_GT(vertices->getModifiedCount(), modifiedBefore);

  // One step past each end of the table of 2 rows and 3 columns.
  const struct Case {
    int row;
    int column;
  } outside[] = {{2, 0}, {-1, 0}, {0, 3}, {0, -1}};
  for (const Case& c : outside) EXPECT_FALSE(cells.writeCell(c.row, c.column, 9.0)) << c.row << ", " << c.column;
  EXPECT_EQ(row(cells, 0), "1 2 3");
  EXPECT_EQ(row(cells, 1), "-0.5 -1 0.25");

  osg::ref_ptr<osg::Array> precise = twoVertices<osg::Vec3dArray>();
  VertexCells readOnly(precise.get());
  // Cell (0, 0) exists in this table, so the refusal comes from the array type and not from the
  // position.
  EXPECT_FALSE(readOnly.writeCell(0, 0, 9.0));
  EXPECT_EQ(row(readOnly, 0), "1 2 3");
}
