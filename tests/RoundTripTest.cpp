#include <cerrno>
#include <cstring>
#include <osg/MatrixTransform>
#include <osg/Texture2D>
#include <osgDB/FileNameUtils>
#include <osgDB/ReadFile>
#include <osgDB/WriteFile>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "SampleScenes.h"
#include "WindowFixture.h"

namespace {

// What a save must keep of a scene, as the library reads it from a file:
// every name, every texture's image file (and whether the texture lets go
// of it after its upload), and how many nodes, drawables and vertices.
struct SceneInventory : osg::NodeVisitor {
  std::multiset<std::string> names;
  std::multiset<std::string> textures;
  unsigned int nodes = 0;
  unsigned int drawables = 0;
  unsigned int vertices = 0;

  SceneInventory() : osg::NodeVisitor(TRAVERSE_ALL_CHILDREN) {}

  void apply(osg::Node& node) override {
    ++nodes;
    note(node);
    traverse(node);
  }
  void apply(osg::Drawable& drawable) override {
    ++drawables;
    note(drawable);
    if (const osg::Geometry* geometry = drawable.asGeometry())
      if (const osg::Array* array = geometry->getVertexArray()) vertices += array->getNumElements();
  }

  std::string text(bool withTextures) const {
    std::ostringstream out;
    out << nodes << " nodes, " << drawables << " drawables, " << vertices << " vertices\nnames:";
    for (const std::string& name : names) out << " \"" << name << '"';
    if (!withTextures) return out.str();
    out << "\ntextures:";
    for (const std::string& texture : textures) out << " " << texture;
    return out.str();
  }

private:
  void note(osg::Node& node) {
    if (!node.getName().empty()) names.insert(node.getName());
    if (const osg::StateSet* state = node.getStateSet()) noteTextures(*state);
  }
  void noteTextures(const osg::StateSet& state) {
    for (unsigned int unit = 0; unit < state.getNumTextureAttributeLists(); ++unit) {
      const osg::Texture* texture =
          dynamic_cast<const osg::Texture*>(state.getTextureAttribute(unit, osg::StateAttribute::TEXTURE));
      if (!texture) continue;
      const osg::Image* image = texture->getNumImages() > 0 ? texture->getImage(0) : nullptr;
      textures.insert((image ? '"' + image->getFileName() + '"' : std::string("<no image>")) +
                      (texture->getUnRefImageDataAfterApply() ? " (released after upload)" : ""));
    }
  }
};

std::string inventory(const std::string& file, bool withTextures = true) {
  osg::ref_ptr<osg::Node> scene = osgDB::readNodeFile(file);
  if (!scene.valid()) return "<nothing read from " + file + ">";
  SceneInventory counted;
  scene->accept(counted);
  return counted.text(withTextures);
}

// A square of 2 by 2 pixels in a PNG file, read back so that it knows its
// file by the name the scene gives it.
osg::ref_ptr<osg::Texture2D> textureFromFile(const std::string& directory, const std::string& name, bool release) {
  osg::ref_ptr<osg::Image> image = new osg::Image;
  image->allocateImage(2, 2, 1, GL_RGB, GL_UNSIGNED_BYTE);
  for (unsigned int i = 0; i < image->getTotalSizeInBytes(); ++i) image->data()[i] = static_cast<unsigned char>(40 * i);
  osgDB::writeImageFile(*image, directory + "/" + name);
  osg::ref_ptr<osg::Image> fromFile = osgDB::readImageFile(directory + "/" + name);
  if (fromFile.valid()) fromFile->setFileName(name);
  osg::ref_ptr<osg::Texture2D> texture = new osg::Texture2D(fromFile.get());
  texture->setUnRefImageDataAfterApply(release);
  return texture;
}

osg::ref_ptr<osg::Geometry> texturedTriangle(const std::string& name, float offset, osg::Texture2D* texture) {
  osg::ref_ptr<osg::Geometry> triangle =
      makeGeometry(name, {osg::Vec3(offset, 0, 0), osg::Vec3(offset + 1, 0, 0), osg::Vec3(offset, 1, 0)});
  osg::ref_ptr<osg::Vec2Array> coordinates = new osg::Vec2Array;
  coordinates->push_back(osg::Vec2(0, 0));
  coordinates->push_back(osg::Vec2(1, 0));
  coordinates->push_back(osg::Vec2(0, 1));
  triangle->setTexCoordArray(0, coordinates.get(), osg::Array::BIND_PER_VERTEX);
  triangle->getOrCreateStateSet()->setTextureAttributeAndModes(0, texture);
  return triangle;
}

// What a default optimisation would flatten and merge: static transforms,
// a group with one child, geodes and geometries of the same kind side by
// side; and textures of both kinds, one of which lets go of its image
// after its upload.
osg::ref_ptr<osg::Node> sceneWithTexturesNamesAndTransforms(const std::string& directory) {
  osg::ref_ptr<osg::Group> top = new osg::Group;
  top->setName("top");
  osg::ref_ptr<osg::Group> wrapper = new osg::Group;
  wrapper->setName("wrapper");
  top->addChild(wrapper.get());
  for (int i = 0; i < 2; ++i) {
    osg::ref_ptr<osg::MatrixTransform> moved = new osg::MatrixTransform(osg::Matrix::translate(i * 3.0f, 1, 0));
    moved->setName("moved " + std::to_string(i));
    moved->setDataVariance(osg::Object::STATIC);
    osg::ref_ptr<osg::Geode> geode = new osg::Geode;
    geode->setName("geode " + std::to_string(i));
    const std::string image = "texture" + std::to_string(i) + ".png";
    osg::ref_ptr<osg::Texture2D> texture = textureFromFile(directory, image, i == 1);
    geode->addDrawable(texturedTriangle("first " + std::to_string(i), 0, texture.get()).get());
    geode->addDrawable(texturedTriangle("second " + std::to_string(i), 2, texture.get()).get());
    moved->addChild(geode.get());
    wrapper->addChild(moved.get());
  }
  return top;
}

}

class RoundTrip : public WindowFixture {
protected:
  std::string directory;  // a fresh directory for the test's files

  void SetUp() override {
    WindowFixture::SetUp();
    directory = testHome() + "/round-trip-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    ASSERT_EQ(mkdir(directory.c_str(), 0755), 0);
  }
  void TearDown() override {
    WindowFixture::TearDown();
    ASSERT_EQ(std::system(("rm -rf '" + directory + "'").c_str()), 0);
  }

  std::string path(const std::string& name) const { return directory + "/" + name; }

  // Opened through the window's own load, drawn, saved without an edit: the
  // saved file reads back as the opened one.
  void expectSavedAsOpened(const std::string& opened, const std::string& saved, bool withTextures = true) {
    SCOPED_TRACE(opened + " saved as " + saved);
    ASSERT_TRUE(window->loadScene(opened.c_str()));
    renderSomeFrames();
    ASSERT_TRUE(window->saveScene(saved.c_str())) << strerror(errno);
    EXPECT_EQ(inventory(saved, withTextures), inventory(opened, withTextures));
  }
};

// The saved copies go beside a link to the samples' image folder, so that
// their image file names still lead to the images. The library's binary
// format, in which the reader hands a scene over, drops a particle
// system's state set, and with it the spaceship's only texture.
TEST_F(RoundTrip, EverySampleSceneSavesWhatItHad) {
  const std::string anyScene = sharedScene("cow.osg");
  if (anyScene.empty()) GTEST_SKIP() << "no sample scenes";
  ASSERT_EQ(symlink((osgDB::getFilePath(anyScene) + "/Images").c_str(), path("Images").c_str()), 0);
  const struct {
    const char* name;
    bool withTextures;
  } samples[] = {{"cow.osg", true}, {"glider.osg", true}, {"robot.osg", true}, {"spaceship.osgt", false}};
  for (const auto& sample : samples) {
    const std::string file = sharedScene(sample.name);
    if (!file.empty()) expectSavedAsOpened(file, path(std::string("saved-") + sample.name), sample.withTextures);
  }
}

TEST_F(RoundTrip, ABuiltSceneSavesWhatItHadInEveryNativeFormat) {
  osg::ref_ptr<osg::Node> scene = sceneWithTexturesNamesAndTransforms(directory);
  const std::string original = writeScene(*scene, directory, "original.osgt");
  ASSERT_FALSE(original.empty());
  ASSERT_NE(inventory(original).find("\"texture1.png\" (released after upload)"), std::string::npos)
      << inventory(original);
  for (const char* name : {"saved.osg", "saved.osgt", "saved.osgb"}) expectSavedAsOpened(original, path(name));
}
