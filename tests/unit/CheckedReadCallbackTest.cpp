/*
 * Installs CheckedReadCallback and reads two written scene files through osgDB, to show that such
 * reads are checked. A geometry with a primitive set reaching past its vertices still loads, with
 * that set kept aside, while a scene nested too deeply is refused with a message.
 */
#include <cstdlib>
#include <gtest/gtest.h>
#include <osg/Geode>
#include <osg/Geometry>
#include <osgDB/ReadFile>
#include <osgDB/Registry>
#include <unistd.h>

#include "FileContents.h"
#include "reading/CheckedReadCallback.h"
#include "reading/SceneValidator.h"
#include "reading/UndrawnPrimitives.h"

namespace {

// Three vertices, and a set that draws six.
const char* const PAST_THE_VERTICES = R"(Geode {
  name "tile"
  num_drawables 1
  Geometry {
    name "past"
    PrimitiveSets 2
    {
      DrawArrays TRIANGLES 0 3
      DrawArrays TRIANGLES 0 6
    }
    VertexArray Vec3Array 3
    {
      0 0 0
      1 0 0
      0 1 0
    }
  }
}
)";

}

// What the window reads itself, the pager's files above all, is checked
// as the reader process checks a scene, before anything draws it.
TEST(CheckedReadCallback, ReadsInTheWindowAreCheckedAsTheReaderChecks) {
  char made[] = "/tmp/checked-read-XXXXXX";
  // mkdtemp writes the folder's name over the X's, so the pattern must be a writable array.
  ASSERT_NE(mkdtemp(made), nullptr);
  const std::string folder = made;
  CheckedReadCallback::install();

  putFile(folder + "/tile.osg", PAST_THE_VERTICES);
  osg::ref_ptr<osg::Node> tile = osgDB::readNodeFile(folder + "/tile.osg");
  ASSERT_TRUE(tile.valid());
  osg::Geometry* geometry = tile->asGroup()->getChild(0)->asGeometry();
  ASSERT_NE(geometry, nullptr);
  EXPECT_EQ(SceneValidator::checkGeometry(*geometry), "");
  EXPECT_EQ(geometry->getNumPrimitiveSets(), 1u);
  EXPECT_EQ(UndrawnPrimitives::keptAside(*geometry).size(), 1u);

  std::string deep;
  // Counting from 0 with <= makes one group more than the limit: 1001 for a limit of 1000.
  for (unsigned int i = 0; i <= SceneValidator::DEFAULT_MAX_DEPTH; ++i) deep += "Group {\n";
  for (unsigned int i = 0; i <= SceneValidator::DEFAULT_MAX_DEPTH; ++i) deep += "}\n";
  putFile(folder + "/deep.osg", deep);
  // Read through the registry because its result carries the refusal's message, which readNodeFile
  // would not return.
  osgDB::ReaderWriter::ReadResult refused =
      osgDB::Registry::instance()->readNode(folder + "/deep.osg", osgDB::Registry::instance()->getOptions());
  EXPECT_FALSE(refused.validNode());
  EXPECT_NE(refused.message().find("The scene is nested deeper than 1000 levels."), std::string::npos)
      << refused.message();

  // The registry is shared by the whole process, so a callback left in place would also affect
  // later tests.
  osgDB::Registry::instance()->setReadFileCallback(NULL);
  EXPECT_EQ(std::system(("rm -rf '" + folder + "'").c_str()), 0);
}
