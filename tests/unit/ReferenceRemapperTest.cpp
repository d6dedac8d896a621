#include <cstdlib>
#include <gtest/gtest.h>
#include <osg/Geode>
#include <osg/PagedLOD>
#include <osg/Program>
#include <osg/ProxyNode>
#include <osg/Texture2D>
#include <osgDB/Registry>
#include <osgText/Text>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "FileContents.h"
#include "document/FontFileNames.h"
#include "document/ReferenceRemapper.h"

namespace {

// Folders as a scene's files stand in them:
//   <top>/models/car/car.osg, <top>/models/car/Images/paint.png,
//   <top>/models/shared/metal.png, <top>/library/fonts/serif.ttf (on the
//   library's search path), and the folder to save into, <top>/out.
class Remapping : public ::testing::Test {
protected:
  std::string top, from, to, library;

  void SetUp() override {
    char made[] = "/tmp/reference-remapper-XXXXXX";
    ASSERT_NE(mkdtemp(made), nullptr);
    top = made;
    from = top + "/models/car";
    to = top + "/out";
    library = top + "/library";
    ASSERT_EQ(std::system(("mkdir -p '" + from + "/Images' '" + top + "/models/shared' '" + to + "' '" + library +
                           "/fonts'").c_str()),
              0);
    for (const std::string& file : {from + "/Images/paint.png", top + "/models/shared/metal.png",
                                    library + "/fonts/serif.ttf"})
      putFile(file, "x");
    searched = osgDB::Registry::instance()->getDataFilePathList();
    osgDB::Registry::instance()->getDataFilePathList().push_back(library);
  }
  void TearDown() override {
    osgDB::Registry::instance()->setDataFilePathList(searched);
    ASSERT_EQ(std::system(("rm -rf '" + top + "'").c_str()), 0);
  }

private:
  osgDB::FilePathList searched;
};

TEST_F(Remapping, ARelativeNameLeadsFromTheNewFolderToWhereItLedFromTheOld) {
  const struct {
    const char* name;
    const char* toFolder;  // below top
    const char* expected;
  } cases[] = {
      {"Images/paint.png", "out", "../models/car/Images/paint.png"},
      {"./Images/paint.png", "out", "../models/car/Images/paint.png"},
      {"Images\\paint.png", "out", "../models/car/Images/paint.png"},
      {"../shared/metal.png", "out", "../models/shared/metal.png"},
      {"Images/paint.png", "models/car/deeper", "../Images/paint.png"},
      {"Images/paint.png", "models", "car/Images/paint.png"},
      // A missing file is still named where it was looked for.
      {"Images/gone.png", "out", "../models/car/Images/gone.png"},
      // Names that lead to the same file from anywhere stay.
      {"/elsewhere/absolute.png", "out", "/elsewhere/absolute.png"},
      {"http://server/remote.png", "out", "http://server/remote.png"},
      {"fonts/serif.ttf", "out", "fonts/serif.ttf"},
      {"", "out", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " into " + c.toFolder);
    EXPECT_EQ(ReferenceRemapper::remapped(c.name, from, top + "/" + c.toFolder), c.expected);
  }
  // Into no folder at all, a name leads to its file from the root.
  EXPECT_EQ(ReferenceRemapper::remapped("../shared/metal.png", from, ""), top + "/models/shared/metal.png");
  EXPECT_EQ(ReferenceRemapper::remapped("/elsewhere/absolute.png", from, ""), "/elsewhere/absolute.png");
}

// A missing file whose name the working folder happens to hold is no file
// of the library's search path: its name moves as any other missing one.
TEST_F(Remapping, AFileOfTheSameNameInTheWorkingFolderKeepsNoNameFromMoving) {
  const std::string working = top + "/working";
  ASSERT_EQ(std::system(("mkdir -p '" + working + "/Images'").c_str()), 0);
  putFile(working + "/Images/gone.png", "x");
  char before[4096];
  ASSERT_NE(getcwd(before, sizeof before), nullptr);
  ASSERT_EQ(chdir(working.c_str()), 0);
  const std::string moved = ReferenceRemapper::remapped("Images/gone.png", from, to);
  ASSERT_EQ(chdir(before), 0);
  EXPECT_EQ(moved, "../models/car/Images/gone.png");
}

// Every kind of name a writer writes as a file's: a texture's images (one
// image shared by two textures moves once), a shader's file, a proxy's
// files, a paged LOD's database path, another's files, and a text's font.
// Restoring gives every object its name back.
TEST_F(Remapping, EveryFileNameOfTheSceneMovesAndComesBack) {
  osg::ref_ptr<osg::Group> scene = new osg::Group;
  osg::ref_ptr<osg::Image> paint = new osg::Image;
  paint->setFileName("Images/paint.png");
  osg::ref_ptr<osg::Image> absolute = new osg::Image;
  absolute->setFileName("/elsewhere/absolute.png");
  osg::ref_ptr<osg::Geode> body = new osg::Geode;
  body->getOrCreateStateSet()->setTextureAttribute(0, new osg::Texture2D(paint.get()));
  body->getOrCreateStateSet()->setTextureAttribute(1, new osg::Texture2D(absolute.get()));
  osg::ref_ptr<osg::Geode> wheel = new osg::Geode;
  wheel->getOrCreateStateSet()->setTextureAttribute(0, new osg::Texture2D(paint.get()));
  osg::ref_ptr<osg::Shader> shader = new osg::Shader(osg::Shader::FRAGMENT);
  shader->setFileName("shaders/paint.frag");
  osg::ref_ptr<osg::Program> program = new osg::Program;
  program->addShader(shader.get());
  wheel->getOrCreateStateSet()->setAttribute(program.get());
  osg::ref_ptr<osg::ProxyNode> proxy = new osg::ProxyNode;
  proxy->setFileName(0, "parts/seat.osg");
  osg::ref_ptr<osg::PagedLOD> tiles = new osg::PagedLOD;
  tiles->setDatabasePath("tiles/");
  tiles->setFileName(0, "tile0.osgb");
  osg::ref_ptr<osg::PagedLOD> detail = new osg::PagedLOD;
  detail->setFileName(0, "detail.osgb");
  osg::ref_ptr<osgText::Font> font = new osgText::Font;
  FontFileNames::rename(*font, "fonts/sans.ttf");
  osg::ref_ptr<osgText::Text> label = new osgText::Text;
  label->setFont(font);
  osg::ref_ptr<osg::Geode> sign = new osg::Geode;
  sign->addDrawable(label.get());
  for (osg::Node* child :
       std::vector<osg::Node*>{body.get(), wheel.get(), proxy.get(), tiles.get(), detail.get(), sign.get()})
    scene->addChild(child);

  ReferenceRemapper remapper(*scene, from, to);
  EXPECT_EQ(remapper.changed(), 6u);
  EXPECT_EQ(FontFileNames::of(*font), "../models/car/fonts/sans.ttf");
  EXPECT_EQ(paint->getFileName(), "../models/car/Images/paint.png");
  EXPECT_EQ(absolute->getFileName(), "/elsewhere/absolute.png");
  EXPECT_EQ(shader->getFileName(), "../models/car/shaders/paint.frag");
  EXPECT_EQ(proxy->getFileName(0), "../models/car/parts/seat.osg");
  EXPECT_EQ(tiles->getDatabasePath(), "../models/car/tiles/");
  EXPECT_EQ(tiles->getFileName(0), "tile0.osgb");
  EXPECT_EQ(detail->getFileName(0), "../models/car/detail.osgb");

  remapper.restore();
  EXPECT_EQ(paint->getFileName(), "Images/paint.png");
  EXPECT_EQ(shader->getFileName(), "shaders/paint.frag");
  EXPECT_EQ(proxy->getFileName(0), "parts/seat.osg");
  EXPECT_EQ(tiles->getDatabasePath(), "tiles/");
  EXPECT_EQ(detail->getFileName(0), "detail.osgb");
  EXPECT_EQ(FontFileNames::of(*font), "fonts/sans.ttf");
}

TEST_F(Remapping, NothingMovesWithinOneFolderOrFromNone) {
  osg::ref_ptr<osg::Image> paint = new osg::Image;
  paint->setFileName("Images/paint.png");
  osg::ref_ptr<osg::Geode> body = new osg::Geode;
  body->getOrCreateStateSet()->setTextureAttribute(0, new osg::Texture2D(paint.get()));
  ASSERT_EQ(symlink(from.c_str(), (top + "/link").c_str()), 0);
  for (const std::string& folder : {from, from + "/", top + "/link"}) {
    SCOPED_TRACE("into " + folder);
    EXPECT_EQ(ReferenceRemapper(*body, from, folder).changed(), 0u);
    EXPECT_EQ(ReferenceRemapper(*body, std::string(), folder).changed(), 0u);
    EXPECT_EQ(paint->getFileName(), "Images/paint.png");
  }
}

}
