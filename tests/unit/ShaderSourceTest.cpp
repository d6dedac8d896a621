#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <osg/Geode>
#include <osg/Program>
#include <stdlib.h>

#include "FileContents.h"
#include "SampleScenes.h"
#include "document/SceneDocument.h"
#include "editing/SceneEdits.h"
#include "editing/ShaderSourceCommand.h"

using namespace FX;

namespace {

// Stands for the window: keeps every change the document tells of.
class ShaderSpy : public FXObject {
  FXDECLARE(ShaderSpy)
public:
  std::vector<SceneChange> changes;
  long onChanged(FXObject*, FXSelector, void* ptr) {
    const SceneChange& change = *static_cast<const SceneChange*>(ptr);
    if (change.kind != SceneChange::HISTORY) changes.push_back(change);
    return 1;
  }
};

FXDEFMAP(ShaderSpy) ShaderSpyMap[] = {FXMAPFUNC(SEL_CHANGED, 1, ShaderSpy::onChanged)};
FXIMPLEMENT(ShaderSpy, FXObject, ShaderSpyMap, ARRAYNUMBER(ShaderSpyMap))

const char* const ORIGINAL_VERTEX = "void main() {\n  gl_Position = ftransform();\n}\n";
const char* const ORIGINAL_FRAGMENT = "uniform float level;\nvoid main() { gl_FragColor = vec4(level); }\n";

// scene / geode / geom, drawn with a program of a vertex and a fragment
// shader, which the scene's state holds.
class ShaderSources : public ::testing::Test {
protected:
  std::string folder;
  ShaderSpy spy;
  std::unique_ptr<SceneDocument> document;
  osg::ref_ptr<osg::Group> scene = new osg::Group;
  osg::ref_ptr<osg::Program> program = new osg::Program;
  osg::ref_ptr<osg::Shader> vertex = new osg::Shader(osg::Shader::VERTEX, ORIGINAL_VERTEX);
  osg::ref_ptr<osg::Shader> fragment = new osg::Shader(osg::Shader::FRAGMENT, ORIGINAL_FRAGMENT);

  void SetUp() override {
    char pattern[] = "/tmp/shader-sources-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
    scene->setName("scene");
    osg::ref_ptr<osg::Geode> geode = new osg::Geode;
    geode->addDrawable(makeGeometry("geom", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}).get());
    scene->addChild(geode.get());
    program->setName("look");
    program->addShader(vertex.get());
    program->addShader(fragment.get());
    scene->getOrCreateStateSet()->setAttributeAndModes(program.get());
    document.reset(new SceneDocument(NULL, &spy, 1));
    document->newScene(scene.get());
  }

  void TearDown() override {
    document.reset();
    ASSERT_EQ(std::system(("rm -rf '" + folder + "'").c_str()), 0);
  }

  // Every byte of the scene as a save writes it in the library's text format.
  std::string savedText(const std::string& name) {
    const std::string file = folder + "/" + name + ".osgt";
    std::string completeCopy;
    EXPECT_TRUE(document->save(file.c_str(), completeCopy));
    return contents(file);
  }

  bool changeSource(osg::Shader* shader, const std::string& source) {
    return SceneEdits(*document).take([&](SceneWriter& writer) {
      return ShaderSourceCommand::change(&writer, scene.get(), shader, source);
    });
  }
};

}

// One step: the saved text holds the new source in place of the old, undo
// gives the text of before back to the byte and redo that of after; the
// document tells of each as a change of the state of the object it was
// edited from.
TEST_F(ShaderSources, ANewSourceIsOneStepThatUndoesToTheByte) {
  const std::string edited = "void main() {\n  gl_FragColor = vec4(1.0, 0.0, 0.0, 1.0);\n}\n";
  const std::string before = savedText("before");
  ASSERT_NE(before.find("gl_FragColor = vec4(level);"), std::string::npos) << before;
  spy.changes.clear();

  ASSERT_TRUE(changeSource(fragment.get(), edited));
  EXPECT_EQ(fragment->getShaderSource(), edited);
  EXPECT_EQ(vertex->getShaderSource(), ORIGINAL_VERTEX);
  EXPECT_TRUE(document->isModified());
  const std::string after = savedText("after");
  EXPECT_EQ(after.find("gl_FragColor = vec4(level);"), std::string::npos);
  EXPECT_NE(after.find("gl_FragColor = vec4(1.0, 0.0, 0.0, 1.0);"), std::string::npos) << after;
  EXPECT_NE(after.find("gl_Position = ftransform();"), std::string::npos) << "the other shader keeps its source";

  document->getHistory().undo();
  EXPECT_EQ(fragment->getShaderSource(), ORIGINAL_FRAGMENT);
  EXPECT_EQ(savedText("undone"), before);
  document->getHistory().redo();
  EXPECT_EQ(savedText("redone"), after);
  EXPECT_FALSE(document->getHistory().canRedo());

  ASSERT_EQ(spy.changes.size(), 3u);
  for (const SceneChange& change : spy.changes) {
    EXPECT_EQ(change.kind, SceneChange::STATE);
    EXPECT_EQ(change.object.get(), scene.get());
  }
}

// The change mark follows the step there and back.
TEST_F(ShaderSources, UndoingTheOnlyStepClearsTheChangeMark) {
  ASSERT_TRUE(changeSource(vertex.get(), "void main() { gl_Position = vec4(0.0); }"));
  EXPECT_TRUE(document->isModified());
  document->getHistory().undo();
  EXPECT_FALSE(document->isModified());
  EXPECT_EQ(vertex->getShaderSource(), ORIGINAL_VERTEX);
}

// The source the shader has, and one the driver could not be given whole,
// are no step: the shader, the history and the change mark stay.
TEST_F(ShaderSources, TheSameSourceOrOneWithANulIsNoStep) {
  const struct Case {
    const char* name;
    std::string source;
    bool refused;
  } cases[] = {
      {"the source it has", ORIGINAL_FRAGMENT, false},
      {"a NUL on the second line", std::string("void main() {\n  \0 }\n", 20), true},
      {"a NUL at the end", std::string(ORIGINAL_FRAGMENT) + std::string(1, '\0'), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    spy.changes.clear();
    EXPECT_FALSE(changeSource(fragment.get(), c.source));
    EXPECT_EQ(fragment->getShaderSource(), ORIGINAL_FRAGMENT);
    EXPECT_FALSE(document->getHistory().canUndo());
    EXPECT_FALSE(document->isModified());
    EXPECT_TRUE(spy.changes.empty());
    EXPECT_EQ(ShaderSourceCommand::refusalOf(c.source).empty(), !c.refused);
  }
  EXPECT_NE(ShaderSourceCommand::refusalOf(cases[1].source).find("line 2"), std::string::npos)
      << ShaderSourceCommand::refusalOf(cases[1].source);
}
