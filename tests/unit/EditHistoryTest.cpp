/*
 * Checks the undo history: when the document counts as changed, which steps survive, and what
 * menus and the window hear about it. Steps that set a number stand in for real edits, and two
 * small FOX objects record the messages the history sends. Tests record a step, move with undo and
 * redo, then look at both the number and the change mark. The mark depends on the position among
 * the steps relative to the last save, not on the document's value.
 */
#include <functional>
#include <gtest/gtest.h>

#include "document/EditCommand.h"
#include "document/EditHistory.h"

using namespace FX;

namespace {

// A step that changes a number and can take it back; it changes the
// document or only a view.
class NumberStep : public EditCommand {
  // Borrowed. The tests declare the number after the history, so it is gone before the history is
  // destroyed; a destructor of this class must not touch it.
  int* number;
  int before, after;
  bool document;
  FXuint bytes;
public:
  // Takes the current number as the value to return to but does not change it, so a step must be
  // built only after the one before it has been carried out. The size is merely claimed, which
  // lets tests fill the history without using memory.
  NumberStep(const char* action, int* number, int after, bool document = true, FXuint bytes = 100)
      : EditCommand(action), number(number), before(*number), after(after), document(document), bytes(bytes) {}
  virtual void undo() { *number = before; }
  virtual void redo() { *number = after; }
  virtual FXuint size() const { return bytes; }
  virtual bool changesDocument() const { return document; }
};

// Stands for a menu command: keeps what the history's updates tell it.
class MenuSpy : public FXObject {
  FXDECLARE(MenuSpy)
public:
  bool enabled = false;
  FXString label;
  // The history answers an update by sending these commands back to the sender. For
  // ID_SETSTRINGVALUE the pointer is to an FXString, copied here because it belongs to the caller.
  long onCommand(FXObject*, FXSelector sel, void* ptr) {
    switch (FXSELID(sel)) {
      case FXWindow::ID_ENABLE: enabled = true; break;
      case FXWindow::ID_DISABLE: enabled = false; break;
      case FXWindow::ID_SETSTRINGVALUE: label = *static_cast<FXString*>(ptr); break;
    }
    return 1;
  }
};

// FXMAPTYPE takes SEL_COMMAND with any id, so the switch does the sorting and ids it does not list
// are swallowed.
FXDEFMAP(MenuSpy) MenuSpyMap[] = {FXMAPTYPE(SEL_COMMAND, MenuSpy::onCommand)};
FXIMPLEMENT(MenuSpy, FXObject, MenuSpyMap, ARRAYNUMBER(MenuSpyMap))

// Stands for the window: counts what the history tells it under its id.
class HistorySpy : public FXObject {
  FXDECLARE(HistorySpy)
public:
  // The value is arbitrary; the test passes the same id to setSelector.
  enum { ID_HISTORY = 7 };
  int changes = 0;
  long onChanged(FXObject*, FXSelector, void*) {
    ++changes;
    return 1;
  }
};

// FXMAPFUNC matches one type with one id, so a message with a wrong selector would leave the count
// at 0.
FXDEFMAP(HistorySpy) HistorySpyMap[] = {FXMAPFUNC(SEL_CHANGED, HistorySpy::ID_HISTORY, HistorySpy::onChanged)};
FXIMPLEMENT(HistorySpy, FXObject, HistorySpyMap, ARRAYNUMBER(HistorySpyMap))

}

TEST(EditHistory, TheChangeMarkFollowsUndoAndRedoToTheSavedState) {
  EditHistory history;
  int number = 0;
  EXPECT_FALSE(history.isModified());
  // The true makes record carry out the step as well, which the number changing to 1 confirms.
  history.record(new NumberStep("Set", &number, 1), true);
  EXPECT_EQ(number, 1);
  EXPECT_TRUE(history.isModified());
  history.markSaved();
  history.record(new NumberStep("Set", &number, 2), true);
  EXPECT_TRUE(history.isModified());
  history.undo();
  EXPECT_EQ(number, 1);
  EXPECT_FALSE(history.isModified()) << "back at the saved state";
  history.undo();
  EXPECT_EQ(number, 0);
  EXPECT_TRUE(history.isModified()) << "before the saved state";
  history.redo();
  EXPECT_FALSE(history.isModified());
  history.redo();
  EXPECT_EQ(number, 2);
  EXPECT_TRUE(history.isModified());
}

TEST(EditHistory, ANewEditAfterUndoDropsTheRedoStepsAndNeverReachesTheSavedStateAgain) {
  EditHistory history;
  int number = 0;
  history.record(new NumberStep("Set", &number, 1), true);
  history.markSaved();
  history.undo();
  EXPECT_TRUE(history.canRedo());
  // The number equals the saved one again, but the saved step itself was dropped with the redo
  // steps. The mark must therefore stay on, also after the undo below.
  history.record(new NumberStep("Set", &number, 1), true);  // the same value by another road
  EXPECT_FALSE(history.canRedo());
  EXPECT_EQ(history.undoCount(), 1);
  EXPECT_TRUE(history.isModified());
  history.undo();
  EXPECT_TRUE(history.isModified());
}

TEST(EditHistory, ViewStepsAreUndoneButLeaveTheChangeMarkAlone) {
  EditHistory history;
  int document = 0, view = 0;
  history.record(new NumberStep("Rename", &document, 1), true);
  history.markSaved();
  history.record(new NumberStep("Background Color", &view, 5, false), true);
  EXPECT_FALSE(history.isModified());
  history.undo();
  EXPECT_EQ(view, 0);
  EXPECT_FALSE(history.isModified());
  // This undo takes back the rename itself and so goes behind the save; the one before it only
  // crossed a view step.
  history.undo();
  EXPECT_TRUE(history.isModified());
  // A view step taken after undoing a document step: the document is still
  // the one before the saved state.
  history.record(new NumberStep("Background Color", &view, 7, false), true);
  EXPECT_TRUE(history.isModified());
  EXPECT_EQ(document, 0);
}

TEST(EditHistory, ResetForgetsEveryStepAndCountsAsSaved) {
  EditHistory history;
  int number = 0;
  history.record(new NumberStep("Set", &number, 1), true);
  // Leaves a step to redo, so that reset is seen to clear that side as well.
  history.undo();
  history.reset();
  EXPECT_FALSE(history.canUndo());
  EXPECT_FALSE(history.canRedo());
  EXPECT_FALSE(history.isModified());
  history.markModified();
  EXPECT_TRUE(history.isModified());
}

// Unlike reset, forgetting the steps leaves the document as changed or as
// unchanged as it was, and a later step changes it again.
TEST(EditHistory, ForgettingTheStepsKeepsTheChangeMark) {
  EditHistory history;
  int number = 0;
  history.record(new NumberStep("Set", &number, 1), true);
  history.forgetSteps();
  EXPECT_FALSE(history.canUndo());
  EXPECT_TRUE(history.isModified()) << "a change nothing can take back is still unsaved";

  history.markSaved();
  history.record(new NumberStep("Set", &number, 2), true);
  // Back at the saved state with one step left to redo: forgetting it must not turn the mark on.
  history.undo();
  history.forgetSteps();
  EXPECT_FALSE(history.canRedo());
  EXPECT_FALSE(history.isModified());
  history.record(new NumberStep("Set", &number, 3), true);
  EXPECT_TRUE(history.isModified());
}

TEST(EditHistory, TheOldestStepsGoWhenTheHistoryOutgrowsItsBound) {
  EditHistory history(1000);
  int number = 0;
  for (int i = 1; i <= 25; ++i) history.record(new NumberStep("Set", &number, i, true, 100), true);
  EXPECT_EQ(history.undoCount(), 10);
  EXPECT_LE(history.size(), 1000u);
  while (history.canUndo()) history.undo();
  // Ten steps of 100 bytes fit in 1000, so of 25 the steps 16 to 25 remain, and undoing step 16
  // restores 15.
  EXPECT_EQ(number, 15) << "the newest ten steps are kept";
}

TEST(EditHistory, TheDefaultBoundHoldsAThousandEditsOfAHundredThousandVerticesBelowFiftyMegabytes) {
  EXPECT_LT(EditHistory::DEFAULT_SIZE_LIMIT, 50u * 1024u * 1024u);
  EditHistory history;
  int number = 0;
  // That is 2,400,000 bytes a step, so at most 21 of the thousand fit in fifty megabytes. The
  // check on undoCount makes sure that trimming leaves something to undo.
  const FXuint editOfAllVertices = 2u * 100000u * 12u;  // before and after, three floats each
  for (int i = 0; i < 1000; ++i) history.record(new NumberStep("Vertex Edit", &number, i, true, editOfAllVertices), true);
  EXPECT_LE(history.size(), 50u * 1024u * 1024u);
  EXPECT_GT(history.undoCount(), 0);
}

TEST(EditHistory, UpdatesEnableAndNameTheUndoAndRedoCommands) {
  EditHistory history;
  MenuSpy undoItem, redoItem;
  int number = 0;
  // Plays the part of FOX's update pass, in which each menu item asks its target for its state.
  // The labels change only when this runs, so it is called again after every change.
  const auto update = [&] {
    history.handle(&undoItem, FXSEL(SEL_UPDATE, FXUndoList::ID_UNDO), NULL);
    history.handle(&redoItem, FXSEL(SEL_UPDATE, FXUndoList::ID_REDO), NULL);
  };
  update();
  EXPECT_FALSE(undoItem.enabled);
  EXPECT_EQ(undoItem.label, "&Undo");
  EXPECT_FALSE(redoItem.enabled);
  EXPECT_EQ(redoItem.label, "&Redo");

  history.record(new NumberStep("Rename", &number, 1), true);
  history.record(new NumberStep("Move", &number, 2), true);
  update();
  EXPECT_TRUE(undoItem.enabled);
  EXPECT_EQ(undoItem.label, "&Undo Move");
  EXPECT_FALSE(redoItem.enabled);

  history.handle(&undoItem, FXSEL(SEL_COMMAND, FXUndoList::ID_UNDO), NULL);
  update();
  EXPECT_EQ(number, 1);
  EXPECT_EQ(undoItem.label, "&Undo Rename");
  EXPECT_TRUE(redoItem.enabled);
  EXPECT_EQ(redoItem.label, "&Redo Move");
}

TEST(EditHistory, ItsTargetHearsOfEveryStepTakenUndoneOrRedone) {
  EditHistory history;
  HistorySpy window;
  history.setTarget(&window);
  history.setSelector(HistorySpy::ID_HISTORY);
  int number = 0;
  // The cases share one history and must run in this order: the undo and redo need the steps
  // before them, and the last undo finds nothing because of the reset. A save or a reset sends no
  // message, so whoever calls it has to refresh the window.
  const struct {
    const char* step;
    std::function<void()> take;
    int changes;
  } cases[] = {
      {"an edit", [&] { history.record(new NumberStep("Set", &number, 1), true); }, 1},
      {"a view step", [&] { history.record(new NumberStep("Move View", &number, 2, false), true); }, 1},
      {"an undo", [&] { history.undo(); }, 1},
      {"a redo", [&] { history.redo(); }, 1},
      {"a redo with nothing to redo", [&] { history.redo(); }, 0},
      {"a save", [&] { history.markSaved(); }, 0},
      {"a reset", [&] { history.reset(); }, 0},
      {"an undo with nothing to undo", [&] { history.undo(); }, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    // Cleared each time so that a case counts only the messages of its own step.
    window.changes = 0;
    c.take();
    EXPECT_EQ(window.changes, c.changes);
  }
}
