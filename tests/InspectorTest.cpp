#include <functional>
#include <osg/LOD>

#include "SampleScenes.h"
#include "ViewerWindowProbe.h"
#include "WindowFixture.h"
#include "document/ChildPlace.h"
#include "editing/SceneEdits.h"
#include "tree/SceneTree.h"

using namespace FX;

namespace {

typedef ViewerWindowProbe Probe;

// The widget after the inspector's label of that text, in its row (NULL
// when no label reads so).
FXWindow* editorAfter(FXWindow* inside, const FXString& label) {
  for (FXWindow* child = inside->getFirst(); child; child = child->getNext()) {
    FXLabel* text = dynamic_cast<FXLabel*>(child);
    if (text && text->getText() == label) return child->getNext();
    if (FXWindow* found = editorAfter(child, label)) return found;
  }
  return NULL;
}

// The k-th child of a row of editors.
FXWindow* nthChild(FXWindow* row, int k) {
  FXWindow* child = row ? row->getFirst() : NULL;
  while (child && k-- > 0) child = child->getNext();
  return child;
}

// Type the text into the field and commit it as Return does.
void commit(FXWindow* field, const char* text) {
  FXTextField* textField = dynamic_cast<FXTextField*>(field);
  ASSERT_NE(textField, nullptr);
  textField->setText(text);
  textField->getTarget()->handle(textField, FXSEL(SEL_COMMAND, textField->getSelector()), (void*)textField->getText().text());
}

// What the inspector shows right of the label: a field's text, or a read-only label's.
std::string shownAfter(FXWindow* inspector, const FXString& label) {
  FXWindow* editor = editorAfter(inspector, label);
  if (FXTextField* field = dynamic_cast<FXTextField*>(editor)) return field->getText().text();
  if (FXLabel* text = dynamic_cast<FXLabel*>(editor)) return text->getText().text();
  return "(no such row)";
}

void press(FXWindow* widget) {
  FXButton* button = dynamic_cast<FXButton*>(widget);
  ASSERT_NE(button, nullptr);
  button->getTarget()->handle(button, FXSEL(SEL_COMMAND, button->getSelector()), NULL);
}

}

class InspectorPanel : public WindowFixture {
protected:
  osg::ref_ptr<osg::LOD> lod;

  void SetUp() override {
    WindowFixture::SetUp();
    osg::ref_ptr<osg::Group> root = new osg::Group;
    lod = new osg::LOD;
    lod->setName("levels");
    lod->addChild(makeBoxScene(1.0f).get(), 0, 100);
    lod->addChild(makeBoxScene(0.5f).get(), 100, 1000);
    root->addChild(lod.get());
    window->getDocument()->newScene(root.get());
    window->handle(window, FXSEL(SEL_COMMAND, ViewerWindow::ID_PROPERTIES), NULL);
    window->getSceneTree()->selectObject(lod.get());
    ASSERT_TRUE(catchUp());
    ASSERT_TRUE(Probe::inspector(window)->shown());
    ASSERT_GT(Probe::inspector(window)->getHeight(), 100) << "the inspector has no share of the column";
    ASSERT_EQ(Probe::inspector(window)->getObject(), lod.get());
  }

  FXString status() const { return Probe::statusBar(window)->getStatusLine()->getNormalText(); }
  EditHistory& history() { return window->getDocument()->getHistory(); }
};

// The inspector takes its share of the column from every pane: at the
// window's first size the tree still shows its rows, and hidden again the
// inspector gives its share back.
TEST_F(InspectorPanel, ShownAndHiddenItLeavesTheTreeItsRows) {
  SceneTree* tree = window->getSceneTree();
  const FXint rowHeight = tree->getFont()->getFontHeight();
  EXPECT_GT(tree->getHeight(), 4 * rowHeight) << "the tree was squeezed out of sight";
  const FXint shownTreeHeight = tree->getHeight();
  window->handle(window, FXSEL(SEL_COMMAND, ViewerWindow::ID_PROPERTIES), NULL);
  ASSERT_TRUE(catchUp());
  EXPECT_FALSE(Probe::inspector(window)->shown());
  EXPECT_GT(tree->getHeight(), shownTreeHeight);
}

// A range typed into the inspector applies on Return as one step; a text
// that is no number, or a range that ends before it starts, is refused
// with the reason, and the field shows the range's value again.
TEST_F(InspectorPanel, ARangeFieldAppliesANumberAndRefusesTheRest) {
  FXWindow* row = editorAfter(Probe::inspector(window), "Range 1");
  ASSERT_NE(row, nullptr) << "no first range in the inspector";
  FXWindow* end = nthChild(row, 1);
  ASSERT_NO_FATAL_FAILURE(commit(end, "abc"));
  EXPECT_EQ(status(), "Not a number: abc");
  EXPECT_EQ(static_cast<FXTextField*>(end)->getText(), "100");
  ASSERT_NO_FATAL_FAILURE(commit(nthChild(row, 0), "200"));
  EXPECT_EQ(status(), "A range ends at its start or beyond: 200 to 100");
  EXPECT_EQ(static_cast<FXTextField*>(nthChild(row, 0))->getText(), "0");
  EXPECT_FALSE(history().canUndo());
  EXPECT_EQ(lod->getMaxRange(0), 100.0f);

  ASSERT_NO_FATAL_FAILURE(commit(end, "250"));
  EXPECT_EQ(lod->getMaxRange(0), 250.0f);
  EXPECT_TRUE(window->getDocument()->isModified());
  history().undo();
  ASSERT_TRUE(catchUp());
  EXPECT_EQ(lod->getMaxRange(0), 100.0f);
  row = editorAfter(Probe::inspector(window), "Range 1");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(static_cast<FXTextField*>(nthChild(row, 1))->getText(), "100") << "the field does not follow the undo";
}

// A user value added with the inspector's own row is listed in a row of its
// own once the editors are made again, and its Remove button takes it away;
// each is one step.
TEST_F(InspectorPanel, AUserValueIsAddedAndRemovedEachInOneStep) {
  FXWindow* row = editorAfter(Probe::inspector(window), "New user value");
  ASSERT_NE(row, nullptr);
  static_cast<FXTextField*>(nthChild(row, 0))->setText("note");
  static_cast<FXTextField*>(nthChild(row, 1))->setText("hi");
  ASSERT_NO_FATAL_FAILURE(press(nthChild(row, 2)));
  std::string note;
  EXPECT_TRUE(lod->getUserValue("note", note));
  EXPECT_EQ(note, "hi");
  ASSERT_TRUE(runUntil("a row for the new value", [&] { return editorAfter(Probe::inspector(window), "note") != NULL; }));

  FXWindow* noteRow = editorAfter(Probe::inspector(window), "note");
  EXPECT_EQ(static_cast<FXTextField*>(nthChild(noteRow, 0))->getText(), "hi");
  ASSERT_NO_FATAL_FAILURE(press(nthChild(noteRow, 1)));
  EXPECT_EQ(lod->getUserDataContainer(), nullptr);
  ASSERT_TRUE(runUntil("the value's row to go", [&] { return editorAfter(Probe::inspector(window), "note") == NULL; }));
  history().undo();
  EXPECT_TRUE(lod->getUserValue("note", note));
  history().undo();
  EXPECT_EQ(lod->getUserDataContainer(), nullptr);
  EXPECT_FALSE(window->getDocument()->isModified());
}

// An edit of the shown LOD made in another panel shows in the inspector as
// soon as the step is over, with no selection in between: its name from
// the name panel, the state set the render state panel gave it, a child
// deleted from the tree.
TEST_F(InspectorPanel, AnEditMadeElsewhereShowsInTheInspectorAtOnce) {
  struct Case {
    const char* what;
    std::function<void()> edit;
    const char* label;
    const char* shown;
  };
  SceneEdits edits(*window->getDocument());
  const Case cases[] = {
      {"a rename", [&] { edits.rename(lod.get(), "renamed"); }, "Name", "renamed"},
      {"a mode set", [&] { edits.changeMode(lod.get(), -1, GL_LIGHTING, ModeValue::set(osg::StateAttribute::OFF)); },
       "StateSet", "osg::StateSet"},
      {"a child deleted", [&] { edits.deleteChild(placeAt(lod.get(), 1)); }, "Children", "1 child"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NE(shownAfter(Probe::inspector(window), c.label), c.shown);
    c.edit();
    ASSERT_TRUE(catchUp());
    EXPECT_EQ(Probe::inspector(window)->getObject(), lod.get());
    EXPECT_EQ(shownAfter(Probe::inspector(window), c.label), c.shown);
  }
}

// A description typed into the inspector's own row is added on Return, is
// listed in a row of its own, is changed in its field and removed with its
// button, each one step; undone, the LOD has no user data again.
TEST_F(InspectorPanel, ADescriptionIsAddedChangedAndRemovedEachInOneStep) {
  FXWindow* row = editorAfter(Probe::inspector(window), "New description");
  ASSERT_NE(row, nullptr);
  ASSERT_NO_FATAL_FAILURE(press(nthChild(row, 1)));
  EXPECT_EQ(status(), "A description needs a text");
  EXPECT_FALSE(history().canUndo());
  ASSERT_NO_FATAL_FAILURE(commit(nthChild(row, 0), "far levels"));
  EXPECT_EQ(lod->getDescriptions(), (osg::Node::DescriptionList{"far levels"}));
  ASSERT_TRUE(runUntil("a row for the description",
                       [&] { return editorAfter(Probe::inspector(window), "Description 1") != NULL; }));

  FXWindow* described = editorAfter(Probe::inspector(window), "Description 1");
  EXPECT_EQ(static_cast<FXTextField*>(nthChild(described, 0))->getText(), "far levels");
  ASSERT_NO_FATAL_FAILURE(commit(nthChild(described, 0), "near levels"));
  EXPECT_EQ(lod->getDescriptions(), (osg::Node::DescriptionList{"near levels"}));
  described = editorAfter(Probe::inspector(window), "Description 1");
  ASSERT_NE(described, nullptr);
  ASSERT_NO_FATAL_FAILURE(press(nthChild(described, 1)));
  EXPECT_EQ(lod->getUserDataContainer(), nullptr);
  ASSERT_TRUE(runUntil("the description's row to go",
                       [&] { return editorAfter(Probe::inspector(window), "Description 1") == NULL; }));
  history().undo();
  EXPECT_EQ(lod->getDescriptions(), (osg::Node::DescriptionList{"near levels"}));
  history().undo();
  history().undo();
  EXPECT_EQ(lod->getUserDataContainer(), nullptr);
  EXPECT_FALSE(window->getDocument()->isModified());
}
