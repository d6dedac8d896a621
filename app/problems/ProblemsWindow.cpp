/*
 * Lists the problems of the scene and starts their fixes. A check runs as a chore: recheck begins
 * it, onChoreCheck advances it a slice at a time, and the last slice puts the results into
 * problems and rebuilds the rows. While a check is going on the rows may describe a scene that has
 * since changed, so the fix commands do nothing until it is finished. A fix goes through
 * SceneEdits to the document and leaves the rows as they are; they are renewed by the next
 * recheck.
 */
#include "problems/ProblemsWindow.h"
#include "document/SceneDocument.h"
#include "editing/SceneEdits.h"
#include "problems/ProblemFix.h"
#include "tree/SceneLabels.h"
#include "tree/SceneTree.h"

using namespace FX;

FXDEFMAP(ProblemsWindow) ProblemsWindowMap[] = {
  FXMAPFUNC(SEL_CHORE, ProblemsWindow::ID_CHECK, ProblemsWindow::onChoreCheck),
  FXMAPFUNC(SEL_COMMAND, ProblemsWindow::ID_LIST, ProblemsWindow::onCmdList),
  FXMAPFUNC(SEL_COMMAND, ProblemsWindow::ID_FIX, ProblemsWindow::onCmdFix),
  FXMAPFUNC(SEL_UPDATE, ProblemsWindow::ID_FIX, ProblemsWindow::onUpdFix),
  FXMAPFUNC(SEL_COMMAND, ProblemsWindow::ID_FIX_ALL, ProblemsWindow::onCmdFixAll),
  FXMAPFUNC(SEL_UPDATE, ProblemsWindow::ID_FIX_ALL, ProblemsWindow::onUpdFixAll),
};

FXIMPLEMENT(ProblemsWindow, FXDialogBox, ProblemsWindowMap, ARRAYNUMBER(ProblemsWindowMap))

namespace {

// A slice short enough that input between two slices is answered at once.
const std::chrono::milliseconds CHECK_SLICE(8);

FXString countedProblems(std::size_t count) {
  return FXStringFormat(count == 1 ? "%lu problem" : "%lu problems", static_cast<unsigned long>(count));
}

// The tabs part the text into columns, in the order in which the constructor appends the headers.
FXString rowText(const Problem& problem) {
  return FXString(Problem::severityName(Problem::severityOf(problem.kind))) + "\t" +
         displayName(*problem.object).c_str() + " (" + qualifiedTypeName(*problem.object).c_str() + ")\t" +
         problem.text.c_str();
}

}

// FOX's object factory, set up by FXIMPLEMENT, needs a constructor without arguments.
ProblemsWindow::ProblemsWindow()
    : document(NULL), sceneTree(NULL), statusLine(NULL), summary(NULL), list(NULL), announce(false) {}

ProblemsWindow::ProblemsWindow(FXWindow* owner, SceneDocument* document, SceneTree* sceneTree,
                               FXStatusLine* statusLine)
    : FXDialogBox(owner, "Problems", DECOR_ALL, 0, 0, 480, 280), document(document), sceneTree(sceneTree),
      statusLine(statusLine), announce(false) {
  FXVerticalFrame* frame = new FXVerticalFrame(this, LAYOUT_FILL_X | LAYOUT_FILL_Y);
  summary = new FXLabel(frame, "No problems found", NULL, LABEL_NORMAL | LAYOUT_FILL_X | JUSTIFY_LEFT);
  FXVerticalFrame* sunken = new FXVerticalFrame(frame, FRAME_SUNKEN | FRAME_THICK | LAYOUT_FILL_X | LAYOUT_FILL_Y,
                                                0, 0, 0, 0, 0, 0, 0, 0);
  list = new FXIconList(sunken, this, ID_LIST,
                        ICONLIST_DETAILED | ICONLIST_SINGLESELECT | LAYOUT_FILL_X | LAYOUT_FILL_Y);
  list->appendHeader("Severity", NULL, 64);
  list->appendHeader("Object", NULL, 150);
  list->appendHeader("Problem", NULL, 400);
  FXHorizontalFrame* buttons = new FXHorizontalFrame(frame, LAYOUT_FILL_X | PACK_UNIFORM_WIDTH);
  new FXButton(buttons, "&Fix", NULL, this, ID_FIX, BUTTON_NORMAL | LAYOUT_LEFT);
  new FXButton(buttons, "Fix &All of This Kind", NULL, this, ID_FIX_ALL, BUTTON_NORMAL | LAYOUT_LEFT);
  new FXButton(buttons, "&Close", NULL, this, ID_CANCEL, BUTTON_NORMAL | LAYOUT_RIGHT);
  // A fix can be taken back from here, as from the main window.
  EditHistory* history = &document->getHistory();
  // The keys go straight to the history as undo and redo commands, with no handler in this window.
  getAccelTable()->addAccel(parseAccel("Ctrl-Z"), history, FXSEL(SEL_COMMAND, FXUndoList::ID_UNDO));
  getAccelTable()->addAccel(parseAccel("Ctrl-Y"), history, FXSEL(SEL_COMMAND, FXUndoList::ID_REDO));
}

void ProblemsWindow::recheck() {
  // A new check cancels the announcement of a load whose check had not finished, and the reset
  // below drops that check's progress. The old rows stay listed until the new results are in.
  announce = false;
  check.reset(new SceneCheck(document->getRoot()));
  summary->setText("Checking...");
  getApp()->addChore(this, ID_CHECK);
}

// A small scene is checked before the load's report is shown: a first
// slice goes at once.
void ProblemsWindow::checkLoaded() {
  recheck();
  // This has to follow recheck, which clears it, and precede the first slice, which may already
  // finish the check and announce.
  announce = true;
  onChoreCheck(this, FXSEL(SEL_CHORE, ID_CHECK), NULL);
}

// Beside the owner where the screen has room, else over its lower right
// corner, where the tree and the panels are: the views stay in sight, to
// show what a fix changes.
void ProblemsWindow::showBeside() {
  if (!id()) create();
  const FXWindow* owner = getOwner();
  const FXint screenWidth = getRoot()->getWidth(), screenHeight = getRoot()->getHeight();
  // With an owner at x 100 and 1200 wide, a screen of 1920 and this window 480 wide, x is 1300 and
  // the right edge, 1780, fits. With an owner 1600 wide the edge would be at 2180, so x becomes
  // 1220.
  FXint x = owner->getX() + owner->getWidth();
  FXint y = owner->getY();
  if (x + getWidth() > screenWidth) {
    x = owner->getX() + owner->getWidth() - getWidth();
    y = owner->getY() + owner->getHeight() - getHeight();
  }
  // Taking the maximum with 0 last keeps the upper left corner on the screen even when the window
  // is larger than the screen.
  position(FXMAX(0, FXMIN(x, screenWidth - getWidth())), FXMAX(0, FXMIN(y, screenHeight - getHeight())), getWidth(),
           getHeight());
  show(PLACEMENT_DEFAULT);
}

long ProblemsWindow::onChoreCheck(FXObject*, FXSelector, void*) {
  if (!check) return 1;
  if (!check->step(CHECK_SLICE)) {
    // A chore is sent once, so an unfinished check has to ask for its next slice.
    getApp()->addChore(this, ID_CHECK);
    return 1;
  }
  // When checkLoaded called this directly, the chore that recheck added is still waiting.
  getApp()->removeChore(this, ID_CHECK);
  // The rows hold indices into problems, so the two have to be renewed together.
  problems = check->getProblems();
  check.reset();
  showProblems();
  if (announce) announceProblems();
  announce = false;
  return 1;
}

void ProblemsWindow::showProblems() {
  list->clearItems();
  // The index itself is stored as the row's data, cast to a pointer and not pointing anywhere;
  // selectedProblem casts it back. Index 0 becomes a null pointer and is still a valid row.
  for (std::size_t i = 0; i < problems.size(); ++i)
    list->appendItem(rowText(problems[i]), NULL, NULL, reinterpret_cast<void*>(i));
  summary->setText(problems.empty() ? FXString("No problems found") : countedProblems(problems.size()));
}

void ProblemsWindow::announceProblems() {
  if (problems.empty()) return;
  const FXString text = statusLine->getNormalText() + "; " + countedProblems(problems.size()) + ": View > Problems";
  // The normal text is what the status line goes back to, the text is what it shows now.
  statusLine->setNormalText(text);
  statusLine->setText(text);
}

const Problem* ProblemsWindow::selectedProblem() const {
  const FXint row = list->getCurrentItem();
  // The current row need not be a selected one. The pointer returned below is good only until
  // problems is replaced.
  if (row < 0 || !list->isItemSelected(row)) return NULL;
  return &problems[reinterpret_cast<std::size_t>(list->getItemData(row))];
}

std::vector<Problem> ProblemsWindow::problemsOfKind(Problem::Kind kind) const {
  std::vector<Problem> ofKind;
  for (const Problem& problem : problems)
    if (problem.kind == kind) ofKind.push_back(problem);
  return ofKind;
}

long ProblemsWindow::onCmdList(FXObject*, FXSelector, void*) {
  // The problem holds a reference to its object, which therefore still exists even if an edit has
  // taken it out of the scene.
  if (const Problem* problem = selectedProblem()) sceneTree->selectObject(problem->object.get());
  return 1;
}

// The rows of a check that an edit has outdated are not mended until the
// check that follows it has listed them anew.
long ProblemsWindow::onUpdFix(FXObject* sender, FXSelector, void*) {
  const Problem* problem = selectedProblem();
  const bool fixable = !check && problem && Problem::fixName(problem->kind);
  sender->handle(this, FXSEL(SEL_COMMAND, fixable ? ID_ENABLE : ID_DISABLE), NULL);
  return 1;
}

long ProblemsWindow::onCmdFix(FXObject*, FXSelector, void*) {
  const Problem* problem = selectedProblem();
  // A check can have begun since the button was last updated, so this is tested again.
  if (!problem || check) return 1;
  if (problem->kind == Problem::MISSING_IMAGE)
    findImage(*problem);
  else
    fix(std::vector<Problem>(1, *problem));
  return 1;
}

// Each missing image is looked for by the user, one at a time.
long ProblemsWindow::onUpdFixAll(FXObject* sender, FXSelector, void*) {
  const Problem* problem = selectedProblem();
  const bool fixable =
      !check && problem && Problem::fixName(problem->kind) && problem->kind != Problem::MISSING_IMAGE;
  sender->handle(this, FXSEL(SEL_COMMAND, fixable ? ID_ENABLE : ID_DISABLE), NULL);
  return 1;
}

long ProblemsWindow::onCmdFixAll(FXObject*, FXSelector, void*) {
  const Problem* problem = selectedProblem();
  if (!problem || check || problem->kind == Problem::MISSING_IMAGE) return 1;
  fix(problemsOfKind(problem->kind));
  return 1;
}

void ProblemsWindow::findImage(const Problem& problem) {
  FXFileDialog dialog(this, "Find the Image");
  dialog.setSelectMode(SELECTFILE_EXISTING);
  if (!document->getNamesFolder().empty()) dialog.setDirectory(document->getNamesFolder().c_str());
  if (!dialog.execute(PLACEMENT_OWNER)) return;
  osg::ref_ptr<osg::Image> image = readFoundImage(dialog.getFilename().text(), document->getNamesFolder());
  if (!image.valid()) {
    FXMessageBox::error(this, MBOX_OK, "Image Error", "The file [%s] holds no image that can be read.  ",
                        dialog.getFilename().text());
    return;
  }
  // The lambda refers to locals of this function and must not be kept beyond this call.
  SceneEdits(*document).take([&](SceneWriter& writer) { return imageFix(writer, problem, image.get()); });
}

// The parameter hides the member of the same name: what is mended is the list passed, not
// everything shown.
void ProblemsWindow::fix(const std::vector<Problem>& problems) {
  SceneEdits(*document).take([&](SceneWriter& writer) { return fixOf(writer, problems); });
}

ProblemsWindow::~ProblemsWindow() {
  // A chore left behind would be sent to a destroyed window.
  getApp()->removeChore(this, ID_CHECK);
}
