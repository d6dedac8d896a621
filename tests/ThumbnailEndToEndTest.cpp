#include <gtest/gtest.h>

#include "support/EditorProcess.h"
#include "support/FaultyReaders.h"
#include "support/SampleScenes.h"
#include "support/TestApp.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <osg/Image>
#include <osg/Material>
#include <osgDB/ReaderWriter>
#include <osgDB/Registry>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// The thumbnailer runs with no display at all, as a file manager's helper
// does on a machine without X: DISPLAY is unset for every run.
namespace {

struct ThumbnailRun {
  int exitCode;
  double seconds;
  std::string output;
};

ThumbnailRun thumbnail(const std::string& scene, const std::string& picture, const std::string& size) {
  const auto started = std::chrono::steady_clock::now();
  const std::string output = commandOutput("env -u DISPLAY -u WAYLAND_DISPLAY HOME='" + testHome() + "' '" +
                                           editorBinary() + "' --thumbnail '" + scene + "' '" + picture + "' " + size +
                                           " 2>&1; echo \"exit=$?\"");
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
  const std::string::size_type exit = output.rfind("exit=");
  return {std::atoi(output.c_str() + exit + 5), took.count(), output.substr(0, exit)};
}

osg::ref_ptr<osg::Image> readPng(const std::string& path) {
  osgDB::ReaderWriter* png = osgDB::Registry::instance()->getReaderWriterForExtension("png");
  std::ifstream file(path.c_str(), std::ios::binary);
  return png ? png->readImage(file).getImage() : NULL;
}

bool exists(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0;
}

// Red from every side: the box's material glows red, so the headlight's
// angle does not matter.
osg::ref_ptr<osg::Node> redBox() {
  osg::ref_ptr<osg::Geode> box = makeBoxScene();
  osg::ref_ptr<osg::Material> red = new osg::Material;
  red->setDiffuse(osg::Material::FRONT_AND_BACK, osg::Vec4(1, 0, 0, 1));
  red->setEmission(osg::Material::FRONT_AND_BACK, osg::Vec4(1, 0, 0, 1));
  box->getOrCreateStateSet()->setAttribute(red.get());
  return box;
}

struct Rgb {
  int r, g, b;
};

Rgb pixel(const osg::Image& image, int x, int y) {
  const unsigned char* data = image.data(x, y);
  return {data[0], data[1], data[2]};
}

}

TEST(Thumbnail, DrawsTheSceneFramedInAPictureOfTheAskedSizeWithoutADisplay) {
  const std::string scene = writeScene(*redBox(), testHome(), "box.osgt");
  struct Case {
    const char* size;
    int width, height;
  };
  const Case cases[] = {{"256", 256, 192}, {"128", 128, 96}, {"1", 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    const std::string picture = testHome() + "/box-" + c.size;  // a file manager's name has no extension
    const ThumbnailRun run = thumbnail(scene, picture, c.size);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    osg::ref_ptr<osg::Image> image = readPng(picture);
    ASSERT_TRUE(image.valid());
    EXPECT_EQ(image->s(), c.width);
    EXPECT_EQ(image->t(), c.height);
    if (c.width < 64) continue;
    const Rgb centre = pixel(*image, c.width / 2, c.height / 2);
    EXPECT_GT(centre.r, 150);
    EXPECT_LT(centre.g, 60);
    const Rgb corner = pixel(*image, 1, 1);  // the view's background around the framed box
    EXPECT_EQ(corner.r, 51);
    EXPECT_EQ(corner.g, 51);
    EXPECT_EQ(corner.b, 102);
  }
}

// A hostile file costs the thumbnailer its reader's time bound at most,
// and leaves no picture behind that a file manager would cache.
TEST(Thumbnail, AHostileFileGivesNoPictureAndAnErrorWithinTheBound) {
  useFaultyReaders();
  for (const char* kind : {"crash", "hang", "cycle"}) {
    SCOPED_TRACE(kind);
    const std::string scene = testHome() + "/hostile." + kind;
    std::ofstream(scene) << "anything";
    const std::string picture = testHome() + "/hostile-" + kind + ".png";
    const ThumbnailRun run = thumbnail(scene, picture, "128");
    EXPECT_NE(run.exitCode, 0) << run.output;
    EXPECT_LT(run.seconds, 40.0);
    EXPECT_FALSE(exists(picture));
    EXPECT_NE(run.output.find("hostile."), std::string::npos) << run.output;
  }
}
