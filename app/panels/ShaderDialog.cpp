#include "panels/ShaderDialog.h"
#include "document/SceneDocument.h"
#include "editing/SceneEdits.h"
#include "editing/ShaderSourceCommand.h"
#include "tarnix/FXOSGCompositeViewer.h"

#include <string>

using namespace FX;

FXDEFMAP(ShaderDialog) ShaderDialogMap[] = {
  FXMAPFUNC(SEL_COMMAND, ShaderDialog::ID_APPLY, ShaderDialog::onCmdApply),
  FXMAPFUNC(SEL_TIMEOUT, ShaderDialog::ID_CHECK, ShaderDialog::onCheckTimer),
};

FXIMPLEMENT(ShaderDialog, FXDialogBox, ShaderDialogMap, ARRAYNUMBER(ShaderDialogMap))

namespace {

const FXuint CHECK_POLL_MS = 20;                       // how often the dialog looks whether the frame came
const std::chrono::seconds CHECK_WAIT(10);             // how long it waits for one at most
const FXuint TEXT_OPTIONS = LAYOUT_FILL_X | LAYOUT_FILL_Y;

// The context that draws the views: a view's camera's, as the library
// keeps its compiled objects per context.
osg::GraphicsContext* drawingContext(tarnix::FXOSGCompositeViewer* canvas) {
  if (!canvas) return NULL;
  for (unsigned int i = 0; i < canvas->getNumViews(); ++i)
    if (osg::GraphicsContext* context = canvas->getView(i)->getCamera()->getGraphicsContext())
      if (context->valid()) return context;
  return NULL;
}

// The first shader that failed names the failure; the log holds what the
// compiler said of every shader that it said anything of, then the linker.
FXString checkStatus(const ProgramCheck& check) {
  if (check.isLinked()) return "Compiled and linked.";
  for (const ProgramCheck::ShaderOutcome& shader : check.getShaders())
    if (!shader.compiled) return FXString("The ") + shader.type.c_str() + " shader does not compile: the log says why.";
  return "The shaders compile, but the program does not link: the log says why.";
}

FXString checkLog(const ProgramCheck& check) {
  std::string log;
  for (const ProgramCheck::ShaderOutcome& shader : check.getShaders())
    if (!shader.log.empty()) log += shader.type + " shader:\n" + shader.log + "\n";
  if (!check.getLinkLog().empty()) log += "Link:\n" + check.getLinkLog() + "\n";
  return log.c_str();
}

FXText* buildText(FXComposite* parent, FXFont* font, FXuint options) {
  FXVerticalFrame* frame = new FXVerticalFrame(parent, FRAME_SUNKEN | FRAME_THICK | LAYOUT_FILL_X | LAYOUT_FILL_Y,
                                               0, 0, 0, 0, 0, 0, 0, 0);
  FXText* text = new FXText(frame, NULL, 0, options);
  text->setFont(font);
  return text;
}

}

ShaderDialog::ShaderDialog()
    : document(NULL), font(NULL), sourceText(NULL), logText(NULL), status(NULL) {}

ShaderDialog::ShaderDialog(FXWindow* window, SceneDocument* document, osg::Node* edited, osg::Program* program,
                           unsigned int index)
    : FXDialogBox(window, FXString(program->getShader(index)->getTypename()) + " Shader",
                  DECOR_TITLE | DECOR_BORDER | DECOR_RESIZE | DECOR_CLOSE, 0, 0, 640, 520, 6, 6, 6, 6, 4, 4),
      document(document), owner(edited), program(program), shader(program->getShader(index)),
      font(new FXFont(getApp(), "monospace", 9, FXFont::Normal, FXFont::Straight, FONTENCODING_DEFAULT,
                      FXFont::NonExpanded, FXFont::Fixed | FXFont::Modern)) {
  FXHorizontalFrame* buttons = new FXHorizontalFrame(this, LAYOUT_SIDE_BOTTOM | LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0);
  new FXButton(buttons, "&Close\tClose, leaving what was not applied", NULL, this, ID_CANCEL,
               BUTTON_NORMAL | LAYOUT_RIGHT, 0, 0, 0, 0, 20, 20, 2, 2);
  new FXButton(buttons, "&Apply\tGive the shader this source, as one step, and compile it", NULL, this, ID_APPLY,
               BUTTON_NORMAL | BUTTON_DEFAULT | LAYOUT_RIGHT, 0, 0, 0, 0, 20, 20, 2, 2);
  status = new FXLabel(buttons, "Edit the source, then Apply to compile it.", NULL,
                       JUSTIFY_LEFT | LAYOUT_FILL_X | LAYOUT_CENTER_Y);
  FXSplitter* split = new FXSplitter(this, SPLITTER_VERTICAL | SPLITTER_REVERSED | LAYOUT_FILL_X | LAYOUT_FILL_Y);
  sourceText = buildText(split, font, TEXT_OPTIONS | TEXT_SHOWACTIVE);
  const std::string& source = shader->getShaderSource();
  sourceText->setText(source.c_str(), static_cast<FXint>(source.size()));
  FXVerticalFrame* logFrame = new FXVerticalFrame(split, LAYOUT_FILL_X | LAYOUT_FILL_Y, 0, 0, 0, 120, 0, 0, 0, 0);
  new FXLabel(logFrame, "Compile log:", NULL, JUSTIFY_LEFT);
  logText = buildText(logFrame, font, TEXT_OPTIONS | TEXT_READONLY);
}

// The editor takes the keys from the start; it can only once its window
// is there, for the input method's sake.
void ShaderDialog::create() {
  FXDialogBox::create();
  sourceText->setFocus();
}

ShaderDialog::~ShaderDialog() {
  getApp()->removeTimeout(this, ID_CHECK);
  delete font;
}

// A refused source leaves the shader, the history and the editor as they
// were. Any other Apply checks the program, also when the source was the
// shader's already: that tells why a scene as read draws without it.
long ShaderDialog::onCmdApply(FXObject*, FXSelector, void*) {
  const FXString text = sourceText->getText();
  const std::string source(text.text(), static_cast<size_t>(text.length()));
  const std::string refusal = ShaderSourceCommand::refusalOf(source);
  if (!refusal.empty()) {
    status->setText(("Not applied: " + refusal + ".").c_str());
    return 1;
  }
  const bool applied = SceneEdits(*document).take([&](SceneWriter& writer) {
    return ShaderSourceCommand::change(&writer, owner.get(), shader.get(), source);
  });
  startCheck(applied ? "Applied." : "The shader has this source already.");
  return 1;
}

// The canvas runs the check at the end of its next frame, which it draws
// when the event loop is idle: the dialog looks for the outcome now and
// then, and stops looking after a while.
void ShaderDialog::startCheck(const FXString& applied) {
  logText->setText(FXString::null);
  getApp()->removeTimeout(this, ID_CHECK);
  osg::GraphicsContext* context = drawingContext(document->getCanvas());
  if (!context) {
    check = NULL;
    status->setText(applied + " No view draws the scene, so it is not compiled.");
    return;
  }
  check = new ProgramCheck(program.get());
  context->add(check.get());
  document->getCanvas()->requestFrame();
  checkDeadline = Clock::now() + CHECK_WAIT;
  status->setText(applied + " Compiling at the next frame...");
  getApp()->addTimeout(this, ID_CHECK, CHECK_POLL_MS);
}

long ShaderDialog::onCheckTimer(FXObject*, FXSelector, void*) {
  if (!check.valid()) return 1;
  if (check->isDone()) {
    showCheck();
  } else if (Clock::now() >= checkDeadline) {
    check = NULL;
    status->setText("Not compiled: no frame was drawn to compile it in.");
  } else {
    getApp()->addTimeout(this, ID_CHECK, CHECK_POLL_MS);
  }
  return 1;
}

void ShaderDialog::showCheck() {
  status->setText(checkStatus(*check));
  logText->setText(checkLog(*check));
  check = NULL;
}
