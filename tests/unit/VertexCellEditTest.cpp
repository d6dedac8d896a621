#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <osg/Geode>
#include <osg/Geometry>
#include <stdlib.h>
#include <string>
#include <vector>

#include "FileContents.h"
#include "document/SceneDocument.h"
#include "panels/VertexCellEdit.h"
#include "panels/VertexCells.h"

namespace vertexcelledit {

// A text typed into the cell of a column, found by its title.
struct TypedCell {
  const char* column;
  int row;
  const char* text;
};

template <class ArrayType>
ArrayType* numbered(float start) {
  ArrayType* array = new ArrayType(3);
  for (unsigned int i = 0; i < array->size(); ++i)
    for (int k = 0; k < ArrayType::ElementDataType::num_components; ++k)
      (*array)[i][k] = start + 10 * i + k;
  return array;
}

// A triangle with a value of every kind per vertex: a normal, a colour of
// either type, coordinates of two components on unit 0, of three on unit
// 2, and of double precision, which the table does not edit, on unit 3.
osg::ref_ptr<osg::Geometry> paintedTriangle(bool byteColors) {
  osg::ref_ptr<osg::Geometry> geometry = new osg::Geometry;
  geometry->setName("painted");
  geometry->setVertexArray(numbered<osg::Vec3Array>(0.5f));
  geometry->setNormalArray(numbered<osg::Vec3Array>(0.25f), osg::Array::BIND_PER_VERTEX);
  osg::ref_ptr<osg::Array> colors;
  if (byteColors) {
    osg::ref_ptr<osg::Vec4ubArray> bytes = new osg::Vec4ubArray;
    for (unsigned char i = 0; i < 3; ++i) bytes->push_back(osg::Vec4ub(i, 100 + i, 250, 255));
    colors = bytes;
  } else {
    colors = numbered<osg::Vec4Array>(0.125f);
  }
  geometry->setColorArray(colors.get(), osg::Array::BIND_PER_VERTEX);
  geometry->setTexCoordArray(0, numbered<osg::Vec2Array>(0.75f));
  geometry->setTexCoordArray(2, numbered<osg::Vec3Array>(-1.5f));
  geometry->setTexCoordArray(3, numbered<osg::Vec3dArray>(2.0f));
  geometry->addPrimitiveSet(new osg::DrawArrays(GL_TRIANGLES, 0, 3));
  return geometry;
}

int columnTitled(const VertexCells& cells, const char* title) {
  for (int k = 0; k < cells.getNumColumns(); ++k)
    if (cells.columnTitle(k) == title) return k;
  ADD_FAILURE() << "no column " << title;
  return 0;
}

class VertexCellEdits : public ::testing::Test {
protected:
  std::string folder;
  std::unique_ptr<SceneDocument> document;
  osg::ref_ptr<osg::Group> scene;
  osg::ref_ptr<osg::Geometry> geometry;

  void SetUp() override {
    char pattern[] = "/tmp/vertex-cell-edit-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
  }

  void TearDown() override {
    document.reset();
    ASSERT_EQ(std::system(("rm -rf '" + folder + "'").c_str()), 0);
  }

  void open(bool byteColors) {
    geometry = paintedTriangle(byteColors);
    osg::ref_ptr<osg::Geode> geode = new osg::Geode;
    geode->addDrawable(geometry.get());
    scene = new osg::Group;
    scene->addChild(geode.get());
    document.reset(new SceneDocument(NULL));
    document->newScene(scene.get());
  }

  std::string save(const std::string& name) {
    std::string completeCopy;
    EXPECT_TRUE(document->save((folder + "/" + name).c_str(), completeCopy));
    return contents(folder + "/" + name);
  }

  // The texts go into the cells as the table's edit of one range does.
  VertexCellEdit type(const VertexCells& cells, const std::vector<TypedCell>& typed, bool taken) {
    int first = typed.front().row, last = typed.front().row;
    for (const TypedCell& cell : typed) {
      first = std::min(first, cell.row);
      last = std::max(last, cell.row);
    }
    VertexCellEdit edit(cells, first, last);
    for (const TypedCell& cell : typed)
      EXPECT_EQ(edit.take(cell.row, columnTitled(cells, cell.column), cell.text), taken) << cell.column;
    edit.apply(*document, geometry.get());
    return edit;
  }
};

}

using vertexcelledit::TypedCell;
using vertexcelledit::VertexCellEdits;

// An edit of any kind of array is one step: undoing it saves the file as it
// was, byte for byte, and redoing it the edited file again, which is the
// file of the scene with just those values changed by hand.
TEST_F(VertexCellEdits, EachKindOfArrayIsEditedAsOneStepThatUndoesToTheByte) {
  const struct Case {
    const char* kind;
    bool byteColors;
    std::vector<TypedCell> typed;
    std::function<void(osg::Geometry&)> byHand;
  } cases[] = {
      {"normal", false, {{"nz", 2, "-0.25"}},
       [](osg::Geometry& g) { (*static_cast<osg::Vec3Array*>(g.getNormalArray()))[2].z() = -0.25f; }},
      {"colour of floats", false, {{"a", 0, "0.5"}},
       [](osg::Geometry& g) { (*static_cast<osg::Vec4Array*>(g.getColorArray()))[0].a() = 0.5f; }},
      {"colour of bytes", true, {{"b", 1, "200"}},
       [](osg::Geometry& g) { (*static_cast<osg::Vec4ubArray*>(g.getColorArray()))[1].b() = 200; }},
      {"coordinates of two components", false, {{"u0 t", 2, "1.5e1"}},
       [](osg::Geometry& g) { (*static_cast<osg::Vec2Array*>(g.getTexCoordArray(0)))[2].y() = 15; }},
      {"coordinates of three components", false, {{"u2 r", 0, " -3 "}},
       [](osg::Geometry& g) { (*static_cast<osg::Vec3Array*>(g.getTexCoordArray(2)))[0].z() = -3; }},
      {"a position", false, {{"Y", 1, "7"}},
       [](osg::Geometry& g) { (*static_cast<osg::Vec3Array*>(g.getVertexArray()))[1].y() = 7; }},
      {"a range over a position, a normal and a colour", true, {{"X", 0, "9"}, {"nx", 0, "0"}, {"r", 1, "9"}},
       [](osg::Geometry& g) {
         (*static_cast<osg::Vec3Array*>(g.getVertexArray()))[0].x() = 9;
         (*static_cast<osg::Vec3Array*>(g.getNormalArray()))[0].x() = 0;
         (*static_cast<osg::Vec4ubArray*>(g.getColorArray()))[1].r() = 9;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    open(c.byteColors);
    const std::string original = save("original.osgt");
    const VertexCells cells(geometry.get());
    type(cells, c.typed, true);
    EXPECT_TRUE(document->getHistory().canUndo());
    const std::string edited = save("edited.osgt");
    EXPECT_NE(edited, original);
    document->getHistory().undo();
    EXPECT_FALSE(document->getHistory().canUndo()) << "the edit is one step";
    EXPECT_TRUE(save("undone.osgt") == original) << "undoing the edit did not give back the original file";
    document->getHistory().redo();
    EXPECT_TRUE(save("redone.osgt") == edited) << "redoing the edit did not give back the edited file";

    // The edit changed what the values say and nothing else.
    document->getHistory().undo();
    c.byHand(*geometry);
    EXPECT_TRUE(save("byhand.osgt") == edited) << "the edited file is not the scene edited by hand";
  }
}

// A text refused leaves the array and the history as they were, and says
// why; a value typed as it stands is no step either.
TEST_F(VertexCellEdits, ARefusedTextChangesNothing) {
  const struct Case {
    bool byteColors;
    TypedCell typed;
    bool taken;
    const char* refusal;
  } cases[] = {
      {false, {"nx", 0, "abc"}, false, "Not a number: abc"},
      {false, {"u0 s", 1, "1e39"}, false, "Not a number: 1e39"},
      {false, {"a", 2, "inf"}, false, "Not a number: inf"},
      {true, {"r", 0, "256"}, false, "Not a whole number from 0 to 255: 256"},
      {true, {"g", 1, "2.5"}, false, "Not a whole number from 0 to 255: 2.5"},
      {false, {"u3 s", 0, "1"}, false, "Read-only: the u3 s column cannot be edited here"},
      {false, {"ny", 1, "11.25"}, true, ""},  // the value it has
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.text);
    open(c.byteColors);
    const std::string original = save("original.osgt");
    const VertexCells cells(geometry.get());
    EXPECT_EQ(type(cells, {c.typed}, c.taken).getRefusal(), c.refusal);
    EXPECT_FALSE(document->getHistory().canUndo());
    EXPECT_FALSE(document->isModified());
    EXPECT_TRUE(save("after.osgt") == original) << "the refused text changed the scene";
  }
}
