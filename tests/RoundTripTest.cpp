#include <cerrno>
#include <cstring>
#include <cstring>
#include <osg/MatrixTransform>
#include <osg/Texture2D>
#include <osgDB/FileNameUtils>
#include <osg/Geode>
#include <osgText/Text>
#include <osgDB/ReadFile>
#include <osgDB/WriteFile>
#include <climits>
#include <functional>
#include <map>
#include <osgDB/Registry>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "FileContents.h"
#include "SampleScenes.h"
#include "Waiting.h"
#include "WindowFixture.h"
#include "editing/SceneEdits.h"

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

// Reads as the library does, except that an image file that is missing
// becomes an image of that name without pixels: what the scene names is
// seen whether the file is there or not.
struct NamingMissingImages : osgDB::ReadFileCallback {
  osgDB::ReaderWriter::ReadResult readImage(const std::string& file, const osgDB::Options* options) override {
    osgDB::ReaderWriter::ReadResult read = osgDB::ReadFileCallback::readImage(file, options);
    if (read.validImage()) return read;
    osg::ref_ptr<osg::Image> named = new osg::Image;
    named->setFileName(file);
    return named.get();
  }
};

// A path with "." and ".." taken out, as the file system would follow it.
std::string normalPath(const std::string& path) {
  std::vector<std::string> parts;
  std::istringstream in(path);
  for (std::string part; std::getline(in, part, '/');) {
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
  }
  std::string normal;
  for (const std::string& part : parts) normal += "/" + part;
  return normal;
}

// What a save must keep of a scene wherever it goes: how many objects of
// each class, every name, and where each image reference leads from the
// file's folder, with whether the image was there.
struct KeptInventory : osg::NodeVisitor {
  std::string folder;
  std::map<std::string, unsigned int> classes;
  std::multiset<std::string> names;
  std::multiset<std::string> images;

  explicit KeptInventory(const std::string& folder) : osg::NodeVisitor(TRAVERSE_ALL_CHILDREN), folder(folder) {}

  void apply(osg::Node& node) override {
    note(node, node.getStateSet());
    traverse(node);
  }
  void apply(osg::Drawable& drawable) override { note(drawable, drawable.getStateSet()); }

  std::string text() const {
    std::ostringstream out;
    out << "classes:";
    for (const auto& counted : classes) out << " " << counted.first << " " << counted.second;
    out << "\nnames:";
    for (const std::string& name : names) out << " \"" << name << '"';
    out << "\nimages:";
    for (const std::string& image : images) out << " " << image;
    return out.str();
  }

private:
  std::set<const osg::Texture*> seen;

  void note(osg::Object& object, const osg::StateSet* state) {
    ++classes[std::string(object.libraryName()) + "::" + object.className()];
    if (!object.getName().empty()) names.insert(object.getName());
    if (!state) return;
    for (unsigned int unit = 0; unit < state->getNumTextureAttributeLists(); ++unit)
      if (const osg::Texture* texture =
              dynamic_cast<const osg::Texture*>(state->getTextureAttribute(unit, osg::StateAttribute::TEXTURE)))
        if (seen.insert(texture).second) noteImages(*texture);
  }
  void noteImages(const osg::Texture& texture) {
    for (unsigned int i = 0; i < texture.getNumImages(); ++i) {
      const osg::Image* image = texture.getImage(i);
      if (!image) {
        images.insert("<no image>");
        continue;
      }
      const std::string& name = image->getFileName();
      images.insert((name.empty() || name[0] == '/' ? name : normalPath(folder + "/" + name)) +
                    (image->data() ? " (found)" : " (missing)"));
    }
  }
};

// An archive's reader looks for the files it names inside it, and the
// editor's reader also in its folder.
std::string keptInventory(const std::string& file) {
  const osgDB::FilePathList searched = osgDB::Registry::instance()->getDataFilePathList();
  osgDB::Registry::instance()->getDataFilePathList().push_back(osgDB::getFilePath(file));
  osgDB::Registry::instance()->setReadFileCallback(new NamingMissingImages);
  osg::ref_ptr<osg::Node> scene = osgDB::readNodeFile(file);
  osgDB::Registry::instance()->setReadFileCallback(NULL);
  osgDB::Registry::instance()->setDataFilePathList(searched);
  if (!scene.valid()) return "<nothing read from " + file + ">";
  char folder[PATH_MAX];
  if (!realpath(osgDB::getFilePath(file).c_str(), folder)) return "<no folder for " + file + ">";
  KeptInventory counted(folder);
  scene->accept(counted);
  return counted.text();
}

// The library's native formats lose a particle system's state set (its
// own read and write of the spaceship does too), and with it its texture.
bool losesParticleState(const std::string& file, const std::string& extension) {
  return osgDB::getSimpleFileName(file) == "spaceship.osgt" && (extension == ".osgt" || extension == ".osgb");
}

std::string withoutImagesIf(bool lost, const std::string& inventory) {
  return lost ? inventory.substr(0, inventory.find("\nimages:")) : inventory;
}

// A scene as the library writes it in the format of the extension.
std::string asLibraryWrites(const osg::Node& scene, const std::string& extension) {
  osgDB::ReaderWriter* writer = osgDB::Registry::instance()->getReaderWriterForExtension(extension.substr(1));
  if (!writer) return "<no writer for " + extension + ">";
  std::ostringstream out;
  osg::ref_ptr<osgDB::Options> options = new osgDB::Options;
  if (extension == ".osgt") options->setPluginStringData("fileType", "Ascii");
  writer->writeNode(scene, out, options.get());
  return out.str();
}

// The text formats number the objects that more than one holder refers
// to; who holds them besides the scene (the views, the history) is no part
// of the scene.
std::string withoutObjectIds(const std::string& text) {
  std::istringstream in(text);
  std::ostringstream out;
  for (std::string line; std::getline(in, line);) {
    const std::string::size_type id = line.find("UniqueID ");
    if (id != std::string::npos && line.find_first_not_of(' ') == id &&
        line.find(' ', id + 9) == std::string::npos)
      continue;
    for (const char* word : {"UniqueID ", "Use "}) {
      const std::string::size_type at = line.find(word);
      if (at == std::string::npos) continue;
      const std::string::size_type start = at + std::strlen(word);
      const std::string::size_type end = line.find(' ', start);
      line.replace(start, end == std::string::npos ? std::string::npos : end - start, "#");
    }
    out << line << '\n';
  }
  return out.str();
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

// Copies of the samples, beside a link to their image folder, are saved
// beside themselves, so that their image file names stay as they were. The
// library's native formats drop a particle system's state set, and with it
// the spaceship's only texture.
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
    if (file.empty()) continue;
    ASSERT_EQ(std::system(("cp '" + file + "' '" + directory + "'").c_str()), 0);
    expectSavedAsOpened(path(sample.name), path(std::string("saved-") + sample.name), sample.withTextures);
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


// Every sample scene, and one whose images are missing, opened in a folder
// of its own, saved without an edit beside itself and into another folder
// in each of the library's own formats: the saved file has every object,
// every name and every image reference, which finds its file wherever the
// opened one found it.
TEST_F(RoundTrip, EverySampleSceneKeepsItsFileReferencesBesideItselfAndElsewhere) {
  const std::string anyScene = sharedScene("cow.osg");
  if (anyScene.empty()) GTEST_SKIP() << "no sample scenes";
  const std::string samples = osgDB::getFilePath(anyScene);
  const std::string here = path("here"), missing = path("missing"), elsewhere = path("elsewhere/deeper");
  ASSERT_EQ(std::system(("mkdir -p '" + here + "' '" + missing + "' '" + elsewhere + "'").c_str()), 0);
  ASSERT_EQ(symlink((samples + "/Images").c_str(), (here + "/Images").c_str()), 0);
  std::vector<std::string> opened;
  for (const char* name : {"cow.osg", "glider.osg", "robot.osg", "spaceship.osgt"}) {
    if (sharedScene(name).empty()) continue;
    ASSERT_EQ(std::system(("cp '" + sharedScene(name) + "' '" + here + "'").c_str()), 0);
    opened.push_back(here + "/" + name);
  }
  ASSERT_EQ(std::system(("cp '" + anyScene + "' '" + missing + "'").c_str()), 0);
  opened.push_back(missing + "/cow.osg");
  ASSERT_NE(keptInventory(missing + "/cow.osg").find("/missing/Images/reflect.rgb (missing)"), std::string::npos);
  for (const std::string& file : opened)
    for (const std::string& folder : {osgDB::getFilePath(file), elsewhere})
      for (const char* extension : {".osg", ".osgt", ".osgb", ".osga"}) {
        const std::string saved = folder + "/saved-" + osgDB::getStrippedName(file) + extension;
        SCOPED_TRACE(file + " saved as " + saved);
        ASSERT_TRUE(window->loadScene(file.c_str()));
        renderSomeFrames(1);
        ASSERT_TRUE(window->saveScene(saved.c_str())) << strerror(errno);
        EXPECT_EQ(withoutImagesIf(losesParticleState(file, extension), keptInventory(saved)),
                  withoutImagesIf(losesParticleState(file, extension), keptInventory(file)));
      }
}

// A skinned, animated character drawn for a while and saved without an
// edit is written as the library itself reads and writes it: without the
// matrices that the animation played, the arrays that the skin made for
// drawing or the static and dynamic marks of the views.
TEST_F(RoundTrip, AnAnimatedCharacterSavesWhatWasReadNotWhatWasDrawn) {
  const std::string file = sharedScene("robot.osg");
  if (file.empty()) GTEST_SKIP() << "no sample scenes";
  osg::ref_ptr<osg::Node> read = osgDB::readNodeFile(file);
  ASSERT_TRUE(read.valid());
  for (const char* extension : {".osg", ".osgt"}) {
    SCOPED_TRACE(extension);
    const std::string expected = asLibraryWrites(*read, extension);
    ASSERT_TRUE(window->loadScene(file.c_str()));
    const unsigned int loaded = frameNumber();
    ASSERT_TRUE(waitFor(
        [&] {
          renderSomeFrames(1);
          return withoutObjectIds(asLibraryWrites(*window->getDocument()->getRoot(), extension)) !=
                 withoutObjectIds(expected);
        },
        "the views' updates to change the scene"));
    EXPECT_GT(frameNumber(), loaded);
    ASSERT_TRUE(window->saveScene(path(std::string("saved") + extension).c_str()));
    EXPECT_EQ(withoutObjectIds(contents(path(std::string("saved") + extension))), withoutObjectIds(expected));
  }
}

// A scene imported from another folder names its files from the
// document's folder, and into a document from no file (as the editor
// starts with) by their absolute names: the saved document leads to the
// imported textures either way.
TEST_F(RoundTrip, AnImportedSceneNamesItsFilesFromTheDocumentsFolder) {
  const std::string cow = sharedScene("cow.osg");
  if (cow.empty()) GTEST_SKIP() << "no sample scenes";
  char samples[PATH_MAX];
  ASSERT_NE(realpath(osgDB::getFilePath(cow).c_str(), samples), nullptr);
  osg::ref_ptr<osg::Group> base = new osg::Group;
  base->setName("base");
  const std::string baseFile = writeScene(*base, directory, "base.osg");
  ASSERT_FALSE(baseFile.empty());
  const struct {
    const char* document;
    std::string savedAs;
    std::function<void()> open;
  } cases[] = {
      {"from a file", baseFile, [&] { ASSERT_TRUE(window->loadScene(baseFile.c_str())); }},
      {"from no file", path("unnamed.osg"), [&] { window->getDocument()->newScene(new osg::Group); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.document);
    c.open();
    SceneDocument* document = window->getDocument();
    std::vector<std::string> warnings;
    ASSERT_TRUE(SceneEdits(*document).importScene(cow.c_str(), document->getRoot()->asGroup(), window, warnings))
        << document->getLoadError().text();
    ASSERT_TRUE(window->saveScene(c.savedAs.c_str())) << strerror(errno);
    const std::string saved = keptInventory(c.savedAs);
    EXPECT_EQ(saved.substr(saved.find("\nimages:")),
              "\nimages: " + std::string(samples) + "/Images/reflect.rgb (found)");
  }
}

namespace {

// The file of the font of the first text in a scene file, as the library
// finds it with the file's folder on its search path.
std::string foundFont(const std::string& file) {
  const osgDB::FilePathList searched = osgDB::Registry::instance()->getDataFilePathList();
  osgDB::Registry::instance()->getDataFilePathList().push_front(osgDB::getFilePath(file));
  osg::ref_ptr<osg::Node> scene = osgDB::readNodeFile(file);
  osgDB::Registry::instance()->setDataFilePathList(searched);
  osg::Geode* geode = scene.valid() ? scene->asGeode() : nullptr;
  const osgText::TextBase* text =
      geode && geode->getNumDrawables() > 0 ? dynamic_cast<const osgText::TextBase*>(geode->getDrawable(0)) : nullptr;
  if (!text || !text->getFont()) return "<no font in " + file + ">";
  char found[PATH_MAX];
  return realpath(text->getFont()->getFileName().c_str(), found) ? found : text->getFont()->getFileName();
}

}

// A text whose font is beside its scene, opened from another working
// folder: the font is found there, a save beside the scene names it as
// the scene did, and a save into another folder by a name that leads to
// it from there, in the library's text formats.
TEST_F(RoundTrip, ATextKeepsItsFontBesideItselfAndFindsItFromElsewhere) {
  const std::string fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
  if (access(fontFile.c_str(), R_OK) != 0) GTEST_SKIP() << "no font to test with";
  const std::string models = path("models"), elsewhere = path("elsewhere/deeper");
  ASSERT_EQ(std::system(("mkdir -p '" + models + "' '" + elsewhere + "'").c_str()), 0);
  char modelsFolder[PATH_MAX];
  ASSERT_NE(realpath(models.c_str(), modelsFolder), nullptr);
  ASSERT_EQ(std::system(("cp '" + fontFile + "' '" + models + "/myfont.ttf'").c_str()), 0);
  osg::ref_ptr<osgText::Text> text = new osgText::Text;
  text->setFont(osgText::readRefFontFile(models + "/myfont.ttf"));
  text->setText("serif");
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  geode->addDrawable(text.get());
  for (const char* extension : {".osgt", ".osg"}) {
    SCOPED_TRACE(extension);
    const std::string scene = models + "/text" + extension;
    ASSERT_TRUE(osgDB::writeNodeFile(*geode, scene));
    std::string written = contents(scene);
    const std::string absoluteFont = models + "/myfont.ttf";
    ASSERT_NE(written.find(absoluteFont), std::string::npos);
    putFile(scene, written.replace(written.find(absoluteFont), absoluteFont.size(), "myfont.ttf"));

    ASSERT_TRUE(window->loadScene(scene.c_str()));
    const std::string beside = models + "/saved" + extension, moved = elsewhere + "/saved" + extension;
    ASSERT_TRUE(window->saveScene(beside.c_str())) << strerror(errno);
    EXPECT_NE(contents(beside).find("myfont.ttf"), std::string::npos);
    for (const std::string& folder : {models, std::string(modelsFolder)})
      EXPECT_EQ(contents(beside).find(folder + "/myfont.ttf"), std::string::npos) << "named by its absolute path";
    EXPECT_EQ(foundFont(beside), std::string(modelsFolder) + "/myfont.ttf");
    ASSERT_TRUE(window->saveScene(moved.c_str())) << strerror(errno);
    EXPECT_NE(contents(moved).find("../../models/myfont.ttf"), std::string::npos);
    EXPECT_EQ(foundFont(moved), std::string(modelsFolder) + "/myfont.ttf");
  }
}
