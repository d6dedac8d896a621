/*
 * Checks how a geometry's vertex arrays become a table, with a row per vertex and a column per
 * component, and how a typed number gets back into an array. The helpers build small geometries
 * and flatten a VertexCells into strings, so one comparison covers a row, the titles or the
 * editable columns. Editing is tested in two halves: readCell turns text into a value or a
 * refusal, and then rowsOf, storeCell and writeInto carry a value into an array. The expected
 * strings depend on the numbers twoVertices fills in, so changing those means changing the tables
 * too.
 */
#include <gtest/gtest.h>
#include <osg/Geometry>

#include "ToolkitStrings.h"
#include "panels/VertexCells.h"

namespace {

// Two vertices whose last component shows the precision the type keeps.
template <class ArrayType>
osg::ref_ptr<osg::Array> twoVertices() {
  osg::ref_ptr<ArrayType> array = new ArrayType(2);
  typename ArrayType::ElementDataType first, second;
  for (int k = 0; k < ArrayType::ElementDataType::num_components; ++k) {
    first[k] = k + 1;
    // Halves give negative values that float and double both hold exactly. For three components
    // the loop leaves -0.5, -1, -1.5, and the line after it replaces the last one.
    second[k] = -(k + 1) * 0.5;
  }
  // Float holds this number exactly as well, so the six digits in 1.23457E+06 come from the text
  // formatting and not from the array type.
  second[ArrayType::ElementDataType::num_components - 1] = 1234567.25;
  (*array)[0] = first;
  (*array)[1] = second;
  return array;
}

osg::ref_ptr<osg::Geometry> withPositions(osg::Array* positions) {
  osg::ref_ptr<osg::Geometry> geometry = new osg::Geometry;
  // With a null pointer the geometry is left without a vertex array, which is the "no array" case
  // further down.
  if (positions) geometry->setVertexArray(positions);
  return geometry;
}

std::string row(const VertexCells& cells, int r) {
  std::string text;
  // The separator goes before each column except the first, so a row has no trailing blank and can
  // be compared exactly.
  for (int k = 0; k < cells.getNumColumns(); ++k) text += std::string(k ? " " : "") + cells.cellText(r, k).text();
  return text;
}

std::string titles(const VertexCells& cells) {
  std::string text;
  for (int k = 0; k < cells.getNumColumns(); ++k) text += std::string(k ? "|" : "") + cells.columnTitle(k).text();
  return text;
}

std::string editableColumns(const VertexCells& cells) {
  std::string marks;
  // One mark per column in column order, so "---ee---" means that only the fourth and fifth
  // columns take edits.
  for (int k = 0; k < cells.getNumColumns(); ++k) marks += cells.isEditable(k) ? 'e' : '-';
  return marks;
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
    // The test's only reference to the geometry ends with this statement, while the case still
    // holds the array. The cells are read after that.
    const VertexCells cells(withPositions(c.array.get()).get());
    // A wrong size ends the whole test here, before row() asks for cells that may not exist.
    ASSERT_EQ(cells.getNumRows(), 2);
    ASSERT_EQ(cells.getNumColumns(), c.columns);
    EXPECT_EQ(row(cells, 0), c.firstRow);
    EXPECT_EQ(row(cells, 1), c.secondRow);
    // Of the six types only Vec3Array is editable as positions. Being single precision is not
    // enough, as Vec2Array and Vec4Array show.
    EXPECT_EQ(cells.isAnyEditable(), c.editable);
  }
  // Vertices of whole numbers are shown too, read-only.
  osg::ref_ptr<osg::Vec3sArray> shorts = new osg::Vec3sArray;
  shorts->push_back(osg::Vec3s(1, -2, 300));
  const VertexCells cells(withPositions(shorts.get()).get());
  EXPECT_EQ(row(cells, 0), "1 -2 300");
  EXPECT_FALSE(cells.isAnyEditable());
}

TEST(VertexCells, DoublePrecisionIsShownAsItIsHeld) {
  osg::ref_ptr<osg::Vec3dArray> precise = new osg::Vec3dArray;
  // Neither of the first two numbers would survive a detour through float: 1.0000001 would move to
  // the nearest float and 1e-300 would become 0. The text still shows the first as 1, so the check
  // on cellValue is what proves that the full value is kept.
  precise->push_back(osg::Vec3d(1.0000001, 1e-300, -2.5e-7));
  const VertexCells cells(withPositions(precise.get()).get());
  EXPECT_EQ(row(cells, 0), "1 1E-300 -2.5E-07");
  EXPECT_DOUBLE_EQ(cells.cellValue(0, 0), 1.0000001);
}

TEST(VertexCells, WithoutVerticesToShowTheTableHasItsThreeTitlesAndNoRows) {
  osg::ref_ptr<osg::Vec3Array> empty = new osg::Vec3Array;
  // Four elements of one component each: there is data, but no position to make a row from.
  osg::ref_ptr<osg::FloatArray> single = new osg::FloatArray(4);
  const struct Case {
    const char* what;
    osg::ref_ptr<osg::Geometry> geometry;
  } cases[] = {{"no geometry", NULL},
               {"no array", withPositions(NULL)},
               {"empty array", withPositions(empty.get())},
               {"one number per vertex", withPositions(single.get())}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const VertexCells cells(c.geometry.get());
    EXPECT_EQ(cells.getNumRows(), 0);
    EXPECT_EQ(titles(cells), "X|Y|Z");
  }
  EXPECT_EQ(titles(VertexCells(withPositions(twoVertices<osg::Vec4Array>().get()).get())), "X|Y|Z|W");
  EXPECT_EQ(VertexCells::rowTitle(0), "1");
  // Row titles count from one and are written out in full, whereas a cell would show a million
  // with an exponent.
  EXPECT_EQ(VertexCells::rowTitle(999999), "1000000");
}

// Beside the positions, each array with a value for every vertex gets a
// column per component, headed by what it is; an array bound otherwise, or
// too short, gets none, and the others keep their places.
TEST(VertexCells, ArraysOfAValuePerVertexStandBesideThePositions) {
  osg::ref_ptr<osg::Geometry> geometry = withPositions(twoVertices<osg::Vec3Array>().get());
  geometry->setNormalArray(twoVertices<osg::Vec3Array>().get(), osg::Array::BIND_PER_VERTEX);
  osg::ref_ptr<osg::Vec4ubArray> bytes = new osg::Vec4ubArray;
  bytes->push_back(osg::Vec4ub(255, 0, 128, 7));
  bytes->push_back(osg::Vec4ub(1, 2, 3, 4));
  geometry->setColorArray(bytes.get(), osg::Array::BIND_PER_VERTEX);
  geometry->setTexCoordArray(0, twoVertices<osg::Vec2Array>().get());
  // One value for two vertices, so unit 1 gets no columns. Unit 2 is never set, and the titles
  // therefore go from u0 straight to u3.
  osg::ref_ptr<osg::Vec2Array> tooShort = new osg::Vec2Array(1);
  geometry->setTexCoordArray(1, tooShort.get());
  geometry->setTexCoordArray(3, twoVertices<osg::Vec3dArray>().get());
  const VertexCells cells(geometry.get());
  EXPECT_EQ(titles(cells), "X|Y|Z|nx|ny|nz|r|g|b|a|u0 s|u0 t|u3 s|u3 t|u3 r");
  EXPECT_EQ(row(cells, 0), "1 2 3 1 2 3 255 0 128 7 1 2 1 2 3");
  EXPECT_EQ(row(cells, 1), "-0.5 -1 1.23457E+06 -0.5 -1 1.23457E+06 1 2 3 4 -0.5 1.23457E+06 -0.5 -1 1.23457E+06");
  // Double precision coordinates are read-only, as double positions are.
  EXPECT_EQ(editableColumns(cells), "eeeeeeeeeeee---");
  // Widths are remembered per component of each kind of array.
  const int slots[] = {0, 1, 2, 4, 5, 6, 8, 9, 10, 11, 12, 13, 24, 25, 26};
  // Slots come in blocks of four, one block per array and one slot per possible component.
  // Positions start at 0, normals at 4, colours at 8 and texture unit n at 12 + 4n, so unit 3
  // starts at 24. A three-component array leaves its fourth slot unused, and a skipped unit still
  // keeps its block.
  for (int k = 0; k < cells.getNumColumns(); ++k) EXPECT_EQ(cells.widthSlot(k), slots[k]) << k;

  // A colour for the whole geometry and a normal per primitive set are no
  // value per vertex.
  geometry->getColorArray()->setBinding(osg::Array::BIND_OVERALL);
  geometry->getNormalArray()->setBinding(osg::Array::BIND_PER_PRIMITIVE_SET);
  // The changed bindings are looked at through a newly built VertexCells, not through the one made
  // before the change.
  EXPECT_EQ(titles(VertexCells(geometry.get())), "X|Y|Z|u0 s|u0 t|u3 s|u3 t|u3 r");
  // Read-only positions leave the other columns their edits.
  geometry->setVertexArray(twoVertices<osg::Vec3dArray>().get());
  EXPECT_EQ(editableColumns(VertexCells(geometry.get())), "---ee---");
}

// What a typed text becomes in a column depends on what the array holds:
// single precision takes any finite number it can hold, a colour of bytes
// whole numbers from 0 to 255.
TEST(VertexCells, ReadsATypedTextAsTheColumnsArrayHoldsIt) {
  osg::ref_ptr<osg::Geometry> geometry = withPositions(twoVertices<osg::Vec3Array>().get());
  osg::ref_ptr<osg::Vec4ubArray> bytes = new osg::Vec4ubArray(2);
  geometry->setColorArray(bytes.get(), osg::Array::BIND_PER_VERTEX);
  const VertexCells cells(geometry.get());
  // The colour columns follow the three position columns directly because this geometry has no
  // normals.
  const int position = 0, red = 3;
  // 1e39 is finite as a double but above the largest float, about 3.4e38, so it is refused. In the
  // byte column the message depends on how far the text gets: "red" is no number, while 256, -1
  // and 0.5 are numbers outside the allowed set. The value 0 in refused cases is not compared.
  const struct Case {
    int column;
    const char* text;
    bool read;
    double value;
    const char* refusal;
  } cases[] = {
      {position, "2.5e1", true, 25, ""},
      {position, "1e39", false, 0, "Not a number: 1e39"},
      {position, "nan", false, 0, "Not a number: nan"},
      {red, " 200 ", true, 200, ""},
      {red, "255", true, 255, ""},
      {red, "0", true, 0, ""},
      {red, "256", false, 0, "Not a whole number from 0 to 255: 256"},
      {red, "-1", false, 0, "Not a whole number from 0 to 255: -1"},
      {red, "0.5", false, 0, "Not a whole number from 0 to 255: 0.5"},
      {red, "red", false, 0, "Not a number: red"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // No accepted case expects -7, so a readCell that reports success without setting the value is
    // noticed.
    double value = -7;
    FX::FXString refusal;
    EXPECT_EQ(cells.readCell(c.column, c.text, value, refusal), c.read);
    EXPECT_EQ(refusal, c.refusal);
    if (c.read) {
      EXPECT_EQ(value, c.value);
    }
  }
}

// A value stored in the rows of a column's array changes that component of
// that row only, in the array's own layout.
TEST(VertexCells, StoresAValueInOneComponentOfTheRows) {
  osg::ref_ptr<osg::Geometry> geometry = withPositions(twoVertices<osg::Vec3Array>().get());
  osg::ref_ptr<osg::Vec4ubArray> bytes = new osg::Vec4ubArray;
  bytes->assign(2, osg::Vec4ub(1, 2, 3, 4));
  geometry->setColorArray(bytes.get(), osg::Array::BIND_PER_VERTEX);
  const VertexCells cells(geometry.get());
  // The rows are a copy of whole vertices, which storeCell changes and writeInto then puts into an
  // array.
  VertexRows positions = cells.rowsOf(2, 0, 2);
  cells.storeCell(positions, 1, 2, 0.25);
  osg::ref_ptr<osg::Vec3Array> written = new osg::Vec3Array(2);
  // The target began as zeros, so finding (1, 2, 3) in the first vertex shows that untouched rows
  // and components are written along with the changed one.
  positions.writeInto(*written);
  EXPECT_EQ((*written)[0], osg::Vec3(1, 2, 3));
  EXPECT_EQ((*written)[1], osg::Vec3(-0.5f, -1, 0.25f));

  VertexRows colors = cells.rowsOf(5, 1, 1);
  EXPECT_EQ(colors.array, (VertexArrayName{VertexArrayName::COLORS, 0}));
  // Row and column are those of the table, not counted from the start of the copied rows. Column 5
  // is the third colour component, after three positions and two colours, so 200 replaces the 3.
  cells.storeCell(colors, 1, 5, 200);
  colors.writeInto(*bytes);
  EXPECT_EQ((*bytes)[0], osg::Vec4ub(1, 2, 3, 4));
  EXPECT_EQ((*bytes)[1], osg::Vec4ub(1, 2, 200, 4));
}
