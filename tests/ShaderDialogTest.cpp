#include <osg/Geode>
#include <osg/Program>
#include <ostream>

#include "ModalResponder.h"
#include "SampleScenes.h"
#include "ViewerWindowProbe.h"
#include "WindowFixture.h"
#include "panels/ShaderDialog.h"
#include "panels/StatePanel.h"
#include "tree/SceneTree.h"

using namespace FX;

namespace {

const char* const VERTEX_SOURCE = "void main() { gl_Position = ftransform(); }\n";
const char* const WHITE_SOURCE = "void main() { gl_FragColor = vec4(1.0); }\n";
const char* const RED_SOURCE = "void main() { gl_FragColor = vec4(1.0, 0.0, 0.0, 1.0); }\n";
const char* const BROKEN_SOURCE = "void main() { gl_FragColor = vec4(1.0, 0.0, 0.0, 1.0) }\n";   // no semicolon
const char* const UNDECLARED_SOURCE = "void main() { gl_FragColor = shade; }\n";

// A colour as three numbers, for a failure to read.
struct Rgb {
  int r, g, b;
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
  bool operator!=(const Rgb& o) const { return !(*this == o); }
};

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << c.r << ", " << c.g << ", " << c.b;
}

const Rgb RED = {255, 0, 0};
const Rgb WHITE = {255, 255, 255};

std::string textOf(FXText* text) {
  return text->getText().text();
}

}

// A square facing the view's camera, drawn with a program of a vertex and
// a white fragment shader.
class ShaderDialogs : public WindowFixture {
protected:
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  osg::ref_ptr<osg::Geometry> square;
  osg::ref_ptr<osg::Program> program = new osg::Program;
  osg::ref_ptr<osg::Shader> fragment = new osg::Shader(osg::Shader::FRAGMENT, WHITE_SOURCE);

  void SetUp() override {
    WindowFixture::SetUp();
    square = makeGeometry("Square", {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, -1}, {1, 0, 1}, {-1, 0, 1}});
    geode->setName("Geode");
    geode->addDrawable(square.get());
    program->addShader(new osg::Shader(osg::Shader::VERTEX, VERTEX_SOURCE));
    program->addShader(fragment.get());
    square->getOrCreateStateSet()->setAttributeAndModes(program.get());
    window->getDocument()->newScene(geode.get());
    renderSomeFrames();
  }

  StatePanel* panel() const { return ViewerWindowProbe::statePanel(window); }

  // Select the square and the fragment shader's row of its own state, as
  // clicks do.
  void pickFragmentShader() {
    SceneTree* tree = window->getSceneTree();
    FXFoldingItem* row = tree->rowShowing(square.get());
    ASSERT_NE(row, nullptr);
    tree->selectRow(row);
    FXFoldingList* list = panel()->getOwnList();
    panel()->getTabs()->setCurrent(0);
    FXFoldingItem* shaderRow = NULL;
    for (FXFoldingItem* entry = list->getFirstItem(); entry; entry = entry->getNext())
      for (FXFoldingItem* detail = entry->getFirst(); detail; detail = detail->getNext())
        if (std::string(detail->getText().text()).find("FRAGMENT shader\t") == 0) shaderRow = detail;
    ASSERT_NE(shaderRow, nullptr);
    list->expandTree(shaderRow->getParent(), FALSE);
    list->setCurrentItem(shaderRow, TRUE);
    list->selectItem(shaderRow, TRUE);
    ASSERT_TRUE(catchUp());
  }

  // The colour of the canvas's middle pixel, drawn now.
  Rgb middlePixel() {
    osg::ref_ptr<osg::Image> picture = canvas()->captureView(canvas()->getView(0));
    if (!picture.valid()) return Rgb{-1, -1, -1};
    const unsigned char* pixel = picture->data(picture->s() / 2, picture->t() / 2);
    return Rgb{pixel[0], pixel[1], pixel[2]};
  }
};

// What the user sees in the dialog at each Apply: the status, and the log.
struct Applied {
  std::string status;
  std::string log;
};

// Apply a source in the dialog and wait for what the compile at the next
// frame says.
Applied applySource(ShaderDialog* dialog, const std::string& source) {
  dialog->getSourceText()->setText(source.c_str(), static_cast<FXint>(source.size()));
  dialog->handle(dialog, FXSEL(SEL_COMMAND, ShaderDialog::ID_APPLY), NULL);
  const bool answered = runUntil([&] { return dialog->getStatus().find("Compiling") < 0; }, 10000);
  EXPECT_TRUE(answered) << "the compile was reported: " << dialog->getStatus().text();
  return Applied{dialog->getStatus().text(), textOf(dialog->getLogText())};
}

// A broken source stays applied, with the compiler's words below it; the
// mended one compiles and the square turns red. Each Apply is one step,
// and undo goes back to the source the scene came with.
TEST_F(ShaderDialogs, ApplyCompilesAtTheNextFrameAndShowsTheLogOfAFailure) {
  EXPECT_NE(middlePixel(), RED);
  pickFragmentShader();
  std::vector<Applied> applied;
  std::string shown;
  ModalResponder responder(
      [&](FXTopWindow* window) {
        ShaderDialog* dialog = dynamic_cast<ShaderDialog*>(window);
        ASSERT_NE(dialog, nullptr);
        shown = textOf(dialog->getSourceText());
        for (const char* source : {BROKEN_SOURCE, UNDECLARED_SOURCE, RED_SOURCE})
          applied.push_back(applySource(dialog, source));
        EXPECT_EQ(textOf(dialog->getSourceText()), RED_SOURCE);
        dialog->handle(dialog, FXSEL(SEL_COMMAND, FXDialogBox::ID_CANCEL), NULL);
      },
      30000);
  panel()->handle(NULL, FXSEL(SEL_COMMAND, StatePanel::ID_EDIT), NULL);
  ASSERT_EQ(responder.answered(), 1u);
  EXPECT_FALSE(responder.forced);
  EXPECT_EQ(responder.titles[0], "FRAGMENT Shader");
  EXPECT_EQ(shown, WHITE_SOURCE);
  ASSERT_EQ(applied.size(), 3u);
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(applied[i].status, "The FRAGMENT shader does not compile: the log says why.");
    EXPECT_NE(applied[i].log.find("FRAGMENT shader:\n"), std::string::npos) << applied[i].log;
    EXPECT_NE(applied[i].log.find("error"), std::string::npos) << applied[i].log;
  }
  EXPECT_NE(applied[1].log.find("shade"), std::string::npos) << "the compiler names what it misses: "
                                                               << applied[1].log;
  EXPECT_EQ(applied[2].status, "Compiled and linked.");
  EXPECT_EQ(applied[2].log.find("error"), std::string::npos) << applied[2].log;

  EXPECT_EQ(fragment->getShaderSource(), RED_SOURCE);
  EXPECT_TRUE(window->getDocument()->isModified());
  EXPECT_EQ(middlePixel(), RED);
  EditHistory& history = window->getDocument()->getHistory();
  history.undo();
  EXPECT_EQ(fragment->getShaderSource(), UNDECLARED_SOURCE);
  history.undo();
  history.undo();
  EXPECT_EQ(fragment->getShaderSource(), WHITE_SOURCE);
  EXPECT_FALSE(history.canUndo());
  EXPECT_FALSE(window->getDocument()->isModified());
  EXPECT_EQ(middlePixel(), WHITE);
}

// A program that no frame draws, its object masked out of every view, is
// compiled for the check all the same, as its first draw would compile it.
TEST_F(ShaderDialogs, AProgramNoViewDrawsIsCompiledForTheCheck) {
  geode->setNodeMask(0);
  pickFragmentShader();
  std::vector<Applied> applied;
  ModalResponder responder(
      [&](FXTopWindow* window) {
        ShaderDialog* dialog = dynamic_cast<ShaderDialog*>(window);
        ASSERT_NE(dialog, nullptr);
        for (const char* source : {UNDECLARED_SOURCE, RED_SOURCE}) applied.push_back(applySource(dialog, source));
        dialog->handle(dialog, FXSEL(SEL_COMMAND, FXDialogBox::ID_CANCEL), NULL);
      },
      30000);
  panel()->handle(NULL, FXSEL(SEL_COMMAND, StatePanel::ID_EDIT), NULL);
  ASSERT_EQ(applied.size(), 2u);
  EXPECT_EQ(applied[0].status, "The FRAGMENT shader does not compile: the log says why.");
  EXPECT_NE(applied[0].log.find("shade"), std::string::npos) << applied[0].log;
  EXPECT_EQ(applied[1].status, "Compiled and linked.");
}

// A source with a NUL is refused with the reason, and leaves the shader,
// the history and the editor's text as they were.
TEST_F(ShaderDialogs, ASourceWithANulIsRefusedWithItsReason) {
  pickFragmentShader();
  const std::string withNul = std::string("void main() {\n") + '\0' + "}\n";
  std::string status, kept;
  ModalResponder responder([&](FXTopWindow* window) {
    ShaderDialog* dialog = dynamic_cast<ShaderDialog*>(window);
    ASSERT_NE(dialog, nullptr);
    dialog->getSourceText()->setText(withNul.c_str(), static_cast<FXint>(withNul.size()));
    dialog->handle(dialog, FXSEL(SEL_COMMAND, ShaderDialog::ID_APPLY), NULL);
    status = dialog->getStatus().text();
    const FXString text = dialog->getSourceText()->getText();
    kept.assign(text.text(), text.length());
    dialog->handle(dialog, FXSEL(SEL_COMMAND, FXDialogBox::ID_CANCEL), NULL);
  });
  panel()->handle(NULL, FXSEL(SEL_COMMAND, StatePanel::ID_EDIT), NULL);
  ASSERT_EQ(responder.answered(), 1u);
  EXPECT_EQ(status, "Not applied: the source holds a NUL character on line 2, which a shader's source cannot hold.");
  EXPECT_EQ(kept, withNul);
  EXPECT_EQ(fragment->getShaderSource(), WHITE_SOURCE);
  EXPECT_FALSE(window->getDocument()->getHistory().canUndo());
}
