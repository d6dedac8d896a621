#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <osg/BlendFunc>
#include <osg/Group>
#include <osg/PositionAttitudeTransform>
#include <osg/Switch>
#include <osg/Texture2D>
#include <osg/ValueObject>
#include <osgDB/ReadFile>
#include <osgDB/Registry>
#include <osgDB/WriteFile>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>

#include "FaultyReaders.h"
#include "FileContents.h"
#include "ParticleScene.h"
#include "ReaderChecks.h"
#include "SampleScenes.h"
#include "document/SceneDocument.h"
#include "reading/IsolatedReader.h"
#include "reading/SceneValidator.h"
#include "reading/UndrawnPrimitives.h"

namespace {

// A checkered 4x4 texture in a PNG file beside the scene.
osg::ref_ptr<osg::Texture2D> checkerTexture(const std::string& directory) {
  osg::ref_ptr<osg::Image> image = new osg::Image;
  image->allocateImage(4, 4, 1, GL_RGB, GL_UNSIGNED_BYTE);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      unsigned char* pixel = image->data(x, y);
      pixel[0] = (x + y) % 2 ? 255 : 10;
      pixel[1] = static_cast<unsigned char>(x * 60);
      pixel[2] = static_cast<unsigned char>(y * 60);
    }
  osgDB::writeImageFile(*image, directory + "/checker.png");
  osg::ref_ptr<osg::Image> fromFile = osgDB::readImageFile(directory + "/checker.png");
  if (fromFile.valid()) fromFile->setFileName("checker.png");
  return new osg::Texture2D(fromFile.get());
}

// The first particle emitter below the node, or NULL.
osgParticle::ModularEmitter* firstEmitter(osg::Node& scene) {
  class Finder : public osg::NodeVisitor {
  public:
    osgParticle::ModularEmitter* found = nullptr;
    Finder() : osg::NodeVisitor(TRAVERSE_ALL_CHILDREN) {}
    void apply(osg::Node& node) override {
      if (!found) found = dynamic_cast<osgParticle::ModularEmitter*>(&node);
      traverse(node);
    }
  } finder;
  scene.accept(finder);
  return finder.found;
}

// The readers are copies of the editor binary: this test program, with the
// library's own main, is no reader.
class IsolatedReading : public ::testing::Test {
protected:
  std::string directory;

  void SetUp() override {
    char made[] = "/tmp/isolated-reader-XXXXXX";
    ASSERT_NE(mkdtemp(made), nullptr);
    directory = made;
    useFaultyReaders();
  }
  void TearDown() override { ASSERT_EQ(std::system(("rm -rf '" + directory + "'").c_str()), 0); }

  std::string path(const std::string& name) const { return directory + "/" + name; }

  // A scene as the reader hands it over: in the native binary format's
  // variant that a pipe can carry.
  std::string handOverFile() {
    const std::string file = path("scene.osgb");
    const osg::ref_ptr<osgDB::Options> pipeable = new osgDB::Options("RobustBinaryFormat=false");
    return osgDB::writeNodeFile(*makeBoxScene(), file, pipeable.get()) ? file : "";
  }

  // A file for the faulty readers: only its extension matters.
  std::string faultyFile(const std::string& extension) {
    const std::string file = path("scene." + extension);
    putFile(file, "anything");
    return file;
  }
};

}

// Compared with the same file read in this process: the scene comes as
// the file has it, with nothing merged or flattened.
TEST_F(IsolatedReading, ASceneComesBackWithNamesStructureVerticesAndTextures) {
  osg::ref_ptr<osg::Group> top = new osg::Group;
  top->setName("top");
  osg::ref_ptr<osg::Switch> choice = new osg::Switch;
  choice->setName("choice");
  osg::ref_ptr<osg::PositionAttitudeTransform> moved = new osg::PositionAttitudeTransform;
  moved->setName("moved");
  moved->setPosition(osg::Vec3(1, 2, 3));
  osg::ref_ptr<osg::Geometry> triangle =
      makeGeometry("textured", {osg::Vec3(0.5f, 0, 0), osg::Vec3(1, 0.25f, 0), osg::Vec3(0, 1, 7.125f)});
  triangle->getOrCreateStateSet()->setTextureAttributeAndModes(0, checkerTexture(directory).get());
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  geode->setName("holder");
  geode->addDrawable(triangle.get());
  moved->addChild(geode.get());
  choice->addChild(moved.get(), true);
  choice->addChild(makeBoxScene().get(), false);
  top->addChild(choice.get());
  // The binary format has a reading path of its own in the reader.
  for (const std::string extension : {"osgt", "osgb"}) {
    SCOPED_TRACE(extension);
    const std::string file = writeScene(*top, directory, "scene." + extension);
    ASSERT_FALSE(file.empty());

    IsolatedReader reader(IsolatedReader::Limits(), editorBinary());
    ASSERT_TRUE(reader.readToEnd(file)) << reader.error();
    EXPECT_EQ(reader.state(), IsolatedReader::LOADED);
    osg::ref_ptr<osg::Node> inProcess = osgDB::readNodeFile(file);
    ASSERT_TRUE(inProcess.valid());
    EXPECT_EQ(sceneAsText(*reader.scene()), sceneAsText(*inProcess));

    // and the text holds what was meant
    osg::Node* scene = reader.scene();
    EXPECT_EQ(scene->getName(), "top");
    osg::Switch* backChoice = dynamic_cast<osg::Switch*>(scene->asGroup()->getChild(0));
    ASSERT_NE(backChoice, nullptr);
    EXPECT_EQ(backChoice->getValueList(), std::vector<bool>({true, false}));
    osg::PositionAttitudeTransform* backMoved = dynamic_cast<osg::PositionAttitudeTransform*>(backChoice->getChild(0));
    ASSERT_NE(backMoved, nullptr);
    EXPECT_EQ(backMoved->getPosition(), osg::Vec3(1, 2, 3));
    osg::Geometry* backTriangle = backMoved->getChild(0)->asGroup()->getChild(0)->asGeometry();
    ASSERT_NE(backTriangle, nullptr);
    const osg::Vec3Array* vertices = dynamic_cast<const osg::Vec3Array*>(backTriangle->getVertexArray());
    ASSERT_TRUE(vertices && vertices->size() == 3);
    EXPECT_EQ((*vertices)[2], osg::Vec3(0, 1, 7.125f));
    osg::Texture* texture = dynamic_cast<osg::Texture*>(
        backTriangle->getStateSet()->getTextureAttribute(0, osg::StateAttribute::TEXTURE));
    ASSERT_TRUE(texture && texture->getImage(0));
    const osg::Image* image = texture->getImage(0);
    ASSERT_EQ(image->s(), 4);
    EXPECT_EQ(image->data(1, 0)[0], 255);
    EXPECT_EQ(image->data(2, 3)[2], 180);
  }
  EXPECT_FALSE(anyChildLeft());
}

// The native format that carries the scene from the reader drops a
// particle system's state set: the exhaust came out untextured and lit.
TEST_F(IsolatedReading, AParticleSystemKeepsItsLook) {
  ParticleScene effect = makeParticleScene();
  osg::StateSet* look = effect.system->getOrCreateStateSet();
  look->setTextureAttributeAndModes(0, checkerTexture(directory).get());
  look->setAttributeAndModes(new osg::BlendFunc(GL_SRC_ALPHA, GL_ONE));
  look->setMode(GL_LIGHTING, osg::StateAttribute::OFF);
  look->setRenderBinDetails(1, "DepthSortedBin");
  // The older text format keeps it.
  const std::string file = writeScene(*effect.root, directory, "effect.osg");
  ASSERT_FALSE(file.empty());

  IsolatedReader reader(IsolatedReader::Limits(), editorBinary());
  ASSERT_TRUE(reader.readToEnd(file)) << reader.error();
  osgParticle::ModularEmitter* emitter = firstEmitter(*reader.scene());
  ASSERT_NE(emitter, nullptr);
  osgParticle::ParticleSystem* system = emitter->getParticleSystem();
  ASSERT_NE(system, nullptr);
  const osg::StateSet* back = system->getStateSet();
  ASSERT_NE(back, nullptr) << "the particle system lost its state set";
  const osg::Texture* texture = dynamic_cast<const osg::Texture*>(back->getTextureAttribute(0, osg::StateAttribute::TEXTURE));
  ASSERT_TRUE(texture && texture->getImage(0));
  EXPECT_EQ(texture->getImage(0)->data(1, 0)[0], 255);
  const osg::BlendFunc* blend = dynamic_cast<const osg::BlendFunc*>(back->getAttribute(osg::StateAttribute::BLENDFUNC));
  ASSERT_NE(blend, nullptr);
  EXPECT_EQ(blend->getDestinationRGB(), static_cast<GLenum>(GL_ONE));
  EXPECT_EQ(back->getMode(GL_LIGHTING), osg::StateAttribute::OFF);
  EXPECT_EQ(back->getBinName(), "DepthSortedBin");
  EXPECT_EQ(system->getUserDataContainer(), nullptr) << "what carried the state set was left behind";
  EXPECT_FALSE(anyChildLeft());
}

// A texture whose image file is not there (in every format the reader
// reads, the native binary one on its own path) comes back naming its
// file, without pixels, and the reader still warns of the file; textures
// whose images were found, and user values of the texture's own, come
// back as they were.
TEST_F(IsolatedReading, ATextureWhoseImageIsMissingKeepsItsFileName) {
  osg::ref_ptr<osg::Texture2D> found = checkerTexture(directory);
  osg::ref_ptr<osg::Image> gone = new osg::Image;
  gone->allocateImage(1, 1, 1, GL_RGB, GL_UNSIGNED_BYTE);
  gone->setFileName("Images/gone.png");
  osg::ref_ptr<osg::Texture2D> lost = new osg::Texture2D(gone.get());
  lost->setUserValue("kept", std::string("as it was"));
  osg::ref_ptr<osg::Geode> geode = makeBoxScene();
  geode->getOrCreateStateSet()->setTextureAttributeAndModes(0, found.get());
  geode->getOrCreateStateSet()->setTextureAttributeAndModes(1, lost.get());
  const osg::ref_ptr<osgDB::Options> byName = new osgDB::Options("WriteImageHint=UseExternal");
  for (const std::string extension : {"osg", "osgt", "osgb"}) {
    SCOPED_TRACE(extension);
    const std::string file = path("scene." + extension);
    ASSERT_TRUE(osgDB::writeNodeFile(*geode, file, byName.get()));

    IsolatedReader reader(IsolatedReader::Limits(), editorBinary());
    ASSERT_TRUE(reader.readToEnd(file)) << reader.error();
    const osg::StateSet* state = reader.scene()->getStateSet();
    ASSERT_NE(state, nullptr);
    const osg::Texture* backFound = dynamic_cast<const osg::Texture*>(state->getTextureAttribute(0, osg::StateAttribute::TEXTURE));
    const osg::Texture* backLost = dynamic_cast<const osg::Texture*>(state->getTextureAttribute(1, osg::StateAttribute::TEXTURE));
    ASSERT_TRUE(backFound && backFound->getImage(0) && backLost);
    EXPECT_EQ(backFound->getImage(0)->s(), 4);
    ASSERT_NE(backLost->getImage(0), nullptr) << "the missing image's name was lost";
    EXPECT_EQ(backLost->getImage(0)->getFileName(), "Images/gone.png");
    EXPECT_EQ(backLost->getImage(0)->data(), nullptr);
    bool warned = false;
    for (const std::string& line : reader.warnings()) warned = warned || line.find("Images/gone.png") != std::string::npos;
    EXPECT_TRUE(warned) << "no warning names the missing file";
    EXPECT_EQ(backFound->getUserDataContainer(), nullptr);
    if (extension == "osg") continue;  // the older text format keeps no user values
    std::string kept;
    EXPECT_TRUE(backLost->getUserValue("kept", kept));
    EXPECT_EQ(kept, "as it was");
    ASSERT_NE(backLost->getUserDataContainer(), nullptr);
    EXPECT_EQ(backLost->getUserDataContainer()->getNumUserObjects(), 1u);
  }
  EXPECT_FALSE(anyChildLeft());
}

TEST_F(IsolatedReading, AReaderThatFailsGivesAPlainReason) {
  struct Case {
    std::string file;
    std::string reason;  // a prefix of it
  };
  putFile(path("letter.osg"), "This is a letter, not a scene.\n");
  putFile(path("empty.osg"), "");
  putFile(path("letter.xyz"), "This is a letter, not a scene.\n");
  putFile(path("letter"), "This is a letter, not a scene.\n");
#ifdef __SANITIZE_ADDRESS__
  const std::string segmentationFault = "The reader stopped unexpectedly (";  // the sanitizer reports it first
#else
  const std::string segmentationFault = "The reader stopped unexpectedly (signal 11).";
#endif
  std::vector<Case> cases = {
      {faultyFile("crash"), segmentationFault},
      {faultyFile("killed"), "The reader stopped unexpectedly (signal 9)."},
      {faultyFile("cycle"), "A group of the scene contains itself."},
      {faultyFile("deep"), "The scene is nested deeper than 1000 levels."},
      {faultyFile("updatecrash"), "The scene stopped the program when it was first updated ("},
      {faultyFile("boundcrash"), segmentationFault},
      {path("missing.osg"), "No such file or directory"},
      // The library's errno tells of its own searches, not of the file.
      {path("letter.osg"), "No installed reader understands the file."},
      {path("empty.osg"), "The file is empty."},
      {path("letter.xyz"), "No installed reader reads .xyz files."},
      {path("letter"), "No installed reader reads files without an extension."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    IsolatedReader reader(IsolatedReader::Limits(), editorBinary());
    EXPECT_FALSE(reader.readToEnd(c.file));
    EXPECT_EQ(reader.state(), IsolatedReader::FAILED);
    EXPECT_EQ(reader.scene(), nullptr);
    EXPECT_FALSE(reader.error().empty());
    EXPECT_EQ(reader.error().substr(0, c.reason.size()), c.reason);
    EXPECT_FALSE(anyChildLeft());
  }
}

namespace {

// The older text format, as the library's sample files have it: the quad
// drew its two triangles through an index array, which the library no
// longer reads, so that its second set reaches past the four vertices left.
const char* const INDEXED_SCENE = R"(Group {
  name "top"
  num_children 2
  Geode {
    name "indexed"
    num_drawables 1
    Geometry {
      name "quad"
      PrimitiveSets 2
      {
        DrawArrays TRIANGLES 0 3
        DrawArrays TRIANGLES 0 6
      }
      VertexArray Vec3Array 4
      {
        0 0 0
        1 0 0
        1 1 0
        0 1 0
      }
      VertexIndices UIntArray 6
      {
        0 1 2 0 2 3
      }
    }
  }
  Geode {
    name "plain"
    num_drawables 1
    Geometry {
      name "triangle"
      PrimitiveSets 1
      {
        DrawArrays TRIANGLES 0 3
      }
      VertexArray Vec3Array 3
      {
        0 0 0
        1 0 0
        0 1 0
      }
    }
  }
}
)";

osg::Geometry* firstGeometry(osg::Node& scene, unsigned int child) {
  return scene.asGroup()->getChild(child)->asGroup()->getChild(0)->asGeometry();
}

}

// Such a file opens, drawn without what would read past its arrays, the
// user is told, and a save writes what was read.
TEST_F(IsolatedReading, PrimitivesPastTheirArraysAreDrawnAroundAndSavedAsRead) {
  const std::string file = path("indexed.osg");
  putFile(file, INDEXED_SCENE);
  IsolatedReader reader(IsolatedReader::Limits(), editorBinary());
  ASSERT_TRUE(reader.readToEnd(file)) << reader.error();
  const std::vector<std::string>& warnings = reader.warnings();
  ASSERT_FALSE(warnings.empty());
  EXPECT_EQ(warnings.front(), UndrawnPrimitives::warning(1)) << "the status line shows the first";
  EXPECT_EQ(UndrawnPrimitives::warning(1),
            "1 geometry is drawn without the primitives that reach past its arrays; a save keeps them.");
  osg::ref_ptr<osg::Node> scene = reader.scene();
  osg::Geometry* quad = firstGeometry(*scene, 0);
  ASSERT_NE(quad, nullptr);
  EXPECT_EQ(SceneValidator::checkGeometry(*quad), "");
  ASSERT_EQ(quad->getNumPrimitiveSets(), 1u);
  EXPECT_EQ(static_cast<osg::DrawArrays*>(quad->getPrimitiveSet(0))->getCount(), 3);
  ASSERT_EQ(UndrawnPrimitives::keptAside(*quad).size(), 1u);
  EXPECT_EQ(UndrawnPrimitives::keptAside(*quad)[0]->getNumIndices(), 6u);
  EXPECT_EQ(firstGeometry(*scene, 1)->getUserDataContainer(), nullptr) << "a sound geometry was touched";

  setenv("XDG_DATA_HOME", directory.c_str(), 1);
  SceneDocument document(NULL, NULL, 0);
  document.newScene(scene.get(), file.c_str());
  for (const char* saved : {"saved.osg", "saved.osgb"}) {
    SCOPED_TRACE(saved);
    std::string completeCopy;
    ASSERT_TRUE(document.save(path(saved).c_str(), completeCopy));
    osg::ref_ptr<osg::Node> asRead = osgDB::readNodeFile(file), back = osgDB::readNodeFile(path(saved));
    ASSERT_TRUE(asRead.valid() && back.valid());
    EXPECT_EQ(sceneAsText(*back), sceneAsText(*asRead));
    EXPECT_EQ(SceneValidator::checkGeometry(*quad), "") << "the save left the geometry to be drawn whole";
    EXPECT_EQ(UndrawnPrimitives::keptAside(*quad).size(), 1u);
  }
  EXPECT_FALSE(anyChildLeft());
}

// The reader tries the views' first update on the scene, but what the
// update changes is not what the file had.
TEST_F(IsolatedReading, TheSceneComesBackAsReadBeforeItsFirstUpdate) {
  IsolatedReader reader(IsolatedReader::Limits(), editorBinary());
  ASSERT_TRUE(reader.readToEnd(faultyFile("updatechange"))) << reader.error();
  osg::Group* scene = reader.scene()->asGroup();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->getName(), "as read");
  EXPECT_EQ(scene->getNumChildren(), 0u);
  EXPECT_FALSE(anyChildLeft());
}

TEST_F(IsolatedReading, TheLimitsEndTheReader) {
  IsolatedReader::Limits quick;
  quick.seconds = 1;
  IsolatedReader hanging(quick, editorBinary());
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(hanging.readToEnd(faultyFile("hang")));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  EXPECT_EQ(hanging.error(), "The reader took longer than 1 seconds.");
  EXPECT_FALSE(anyChildLeft());

  std::vector<osg::Vec3> many;
  for (int i = 0; i < 200000; ++i) many.push_back(osg::Vec3(i, 0, 0));
  osg::ref_ptr<osg::Geode> big = new osg::Geode;
  big->addDrawable(makeGeometry("big", many).get());
#ifndef __SANITIZE_ADDRESS__  // no memory limit beside the sanitizer's shadow memory
  IsolatedReader::Limits lean;
  lean.memoryBytes = 1024 * 1024 * 1024;
  IsolatedReader hog(lean, editorBinary());
  EXPECT_FALSE(hog.readToEnd(faultyFile("hog")));
  EXPECT_EQ(hog.error(), "The reader ran out of memory.");
  EXPECT_FALSE(anyChildLeft());
#endif

  IsolatedReader::Limits small;
  small.outputBytes = 1024 * 1024;
  IsolatedReader bigScene(small, editorBinary());
  EXPECT_FALSE(bigScene.readToEnd(writeScene(*big, directory, "big.osgb")));
  EXPECT_EQ(bigScene.error(), "The scene is larger than 1 MB.");
  EXPECT_FALSE(anyChildLeft());
}

TEST_F(IsolatedReading, CancellingEndsTheReaderWithoutAReason) {
  IsolatedReader reader(IsolatedReader::Limits(), editorBinary());
  ASSERT_TRUE(reader.start(faultyFile("hang")));
  EXPECT_NE(reader.outputHandle(), -1);
  EXPECT_FALSE(reader.collect());
  reader.cancel();
  EXPECT_EQ(reader.state(), IsolatedReader::CANCELLED);
  EXPECT_EQ(reader.error(), "");
  EXPECT_TRUE(reader.collect());
  EXPECT_FALSE(anyChildLeft());
}

// Stand-ins for the reader that break off the scene they hand over: the
// window takes no half scene, and its wait for the rest ends. The one that
// leaves a process of its own behind, holding the pipe, writes that
// process's id beside the scene, so that the test can end it.
TEST_F(IsolatedReading, AHandOverBrokenOffGivesNoScene) {
  const std::string scene = handOverFile();
  ASSERT_FALSE(scene.empty());
  struct Case {
    const char* name;
    const char* afterHalfTheScene;  // shell commands
    std::string reason;
  } cases[] = {
      {"killed while it writes", "kill -9 $$", "The reader stopped unexpectedly (signal 9)."},
      {"ends as if all was sent", "exit 0", "The scene could not be taken over from the reader."},
      {"leaves the pipe open behind it",
       "setsid sh -c 'echo $$ > \"$0.part\"; mv \"$0.part\" \"$0.escaped\"; exec sleep 30' \"$2\" &\n"
       "until [ -e \"$2.escaped\" ]; do sleep 0.01; done\nexit 0",
       "The reader took longer than 1 seconds."},
      // A reader that died is not waited for, even while the rest of its
      // output may still come from what it started.
      {"is killed with the pipe open behind it",
       "setsid sh -c 'echo $$ > \"$0.part\"; mv \"$0.part\" \"$0.held\"; exec sleep 30' \"$2\" &\n"
       "until [ -e \"$2.held\" ]; do sleep 0.01; done\nkill -9 $$",
       "The reader stopped unexpectedly (signal 9)."},
  };
  IsolatedReader::Limits quick;
  quick.seconds = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string program = path("half-reader");
    putFile(program, std::string("#!/bin/sh\nprintf 'a warning\\n\\0'\nhead -c $(( $(wc -c < \"$2\") / 2 )) \"$2\"\n") +
                         c.afterHalfTheScene + "\n");
    ASSERT_EQ(chmod(program.c_str(), 0755), 0);
    IsolatedReader reader(quick, program);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(reader.readToEnd(scene));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_EQ(reader.error(), c.reason);
    EXPECT_EQ(reader.scene(), nullptr);
    EXPECT_FALSE(anyChildLeft());
  }
  for (const char* holder : {".escaped", ".held"}) {
    const pid_t escaped = static_cast<pid_t>(std::atoi(contents(scene + holder).c_str()));
    ASSERT_GT(escaped, 0);
    EXPECT_EQ(kill(escaped, SIGKILL), 0) << "the process that held the pipe is gone already";
  }
}

// Bytes after the scene, more than a pipe holds, are taken in and dropped:
// the reader can finish writing them and end.
TEST_F(IsolatedReading, BytesAfterTheSceneDoNotHoldTheReaderUp) {
  const std::string scene = handOverFile();
  ASSERT_FALSE(scene.empty());
  const std::string program = path("chatty-reader");
  putFile(program, "#!/bin/sh\nprintf '\\0'\ncat \"$2\"\nhead -c 8000000 /dev/zero\n");
  ASSERT_EQ(chmod(program.c_str(), 0755), 0);
  IsolatedReader::Limits quick;
  quick.seconds = 5;
  IsolatedReader reader(quick, program);
  EXPECT_TRUE(reader.readToEnd(scene)) << reader.error();
  ASSERT_NE(reader.scene(), nullptr);
  EXPECT_EQ(sceneAsText(*reader.scene()), sceneAsText(*makeBoxScene()));
  EXPECT_FALSE(anyChildLeft());
}

TEST_F(IsolatedReading, AProgramThatCannotBeStartedIsAFailure) {
  IsolatedReader reader(IsolatedReader::Limits(), path("no-such-program"));
  EXPECT_FALSE(reader.readToEnd(faultyFile("cycle")));
  EXPECT_EQ(reader.error(), "The reader stopped unexpectedly (exit code 127).");
}
