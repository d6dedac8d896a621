/*
 * Checks the property panels by building a small scene, showing it through the document, selecting
 * a tree row and then working the panel's fields, list or table as a user would. Results are read
 * from the scene objects, the widgets, the status line and the undo history. A cell edit is
 * applied later by a chore, so a test must let that chore run before it looks at the vertices.
 * Most tests share the fixture's window, scene and geode; one gives the panels a document and
 * listener of their own, and one uses a window that was never laid out.
 */
#include <cmath>
#include <functional>
#include <osg/Geode>
#include <osg/Geometry>
#include <osg/MatrixTransform>
#include <osg/PositionAttitudeTransform>
#include <osg/Switch>
#include <osgDB/ReadFile>
#include <osgViewer/View>
#include <unistd.h>

#include "Image.h"
#include "ModalResponder.h"
#include "PanelsProbe.h"
#include "ReaderChecks.h"
#include "SampleScenes.h"
#include "ViewerWindowProbe.h"
#include "WidgetGestures.h"
#include "WindowFixture.h"
#include "document/ViewLayout.h"
#include "editing/SceneEdits.h"
#include "panels/HintTextField.h"
#include "document/NumberFormat.h"
#include "panels/PropertyPanels.h"
#include "tree/SceneLabels.h"
#include "tree/SceneTree.h"

using namespace FX;

namespace panelscene {
// These types add nothing to their bases. A dynamic_cast to the base succeeds on them although
// their exact type differs, so they catch a panel that is chosen by cast.
class Toggle : public osg::Switch {};
class Mover : public osg::PositionAttitudeTransform {};
class Mesh : public osg::Geometry {};
}

namespace {

typedef ViewerWindowProbe Probe;

// The indices the switcher reports for its panels. They have to follow the order of the switcher's
// children.
enum { NODE = 0, SWITCH = 1, TRANSFORM = 2, GEOMETRY = 3, MATRIX = 4 };

// Searches depth first: an item, then what is below it, then its next sibling. An object listed
// under two parents therefore yields the upper of its rows, and an object without a row yields
// NULL.
FXFoldingItem* findItem(FXFoldingItem* item, const void* data) {
  for (; item; item = item->getNext()) {
    if (item->getData() == data) return item;
    if (FXFoldingItem* inner = findItem(item->getFirst(), data)) return inner;
  }
  return NULL;
}

// Returns a ref_ptr so that a node made with `new` in the argument has an owner until a parent
// takes its own reference.
osg::ref_ptr<osg::Node> named(osg::Node* node, const std::string& name) {
  node->setName(name);
  return node;
}

// The last vertex is no corner of a square. Its 1234567 has seven digits, one more than a cell
// shows, so it reads as 1.23457E+06 and tells the shown text from the stored value.
const std::vector<osg::Vec3> SQUARE = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0.5f, 1234567.0f, -0.0001f}};

}

// The geode is the scene's first child and starts empty. Tests hang their nodes and geometries
// below these two and then call showScene, after which rows can be looked up and clicked.
class Panels : public WindowFixture {
protected:
  osg::ref_ptr<osg::Group> scene = new osg::Group;
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;

  void SetUp() override {
    WindowFixture::SetUp();
    scene->setName("scene");
    scene->addChild(geode.get());
  }

  ViewerFoldingList* tree() const { return window->getSceneTree(); }
  FXTable* table() const { return PanelsProbe::vertexTable(window); }
  FXint currentPanel() const { return PanelsProbe::propertySwitcher(window)->getCurrent(); }

  // Show the scene in the tree as a load would.
  void showScene() {
    // Showing the scene again clears the document's change mark but leaves the objects as earlier
    // edits made them. Tests that run several cases on one scene rely on both.
    window->getDocument()->newScene(scene.get());
  }

  FXFoldingItem* itemOf(const osg::Object* object) const { return findItem(tree()->getFirstItem(), object); }

  // Select the object's first tree item as a click would.
  void select(const osg::Object* object) {
    // A fatal assertion here leaves this helper and not the test that called it. A caller that
    // must not go on after a failed click wraps the call in ASSERT_NO_FATAL_FAILURE.
    FXFoldingItem* item = itemOf(object);
    ASSERT_NE(item, nullptr) << object->getName();
    ASSERT_TRUE(clickTreeRow(tree(), item));
    ASSERT_EQ(window->getSceneTree()->getSelectedItem(), item);
  }

  osg::ref_ptr<osg::Geometry> addGeometry(const std::string& name, const std::vector<osg::Vec3>& vertices) {
    // The geometry goes under the geode, so this has to come before showScene for the tree to list
    // it.
    osg::ref_ptr<osg::Geometry> geometry = makeGeometry(name, vertices);
    geode->addDrawable(geometry.get());
    return geometry;
  }

  // Type into a field and press Return, as a user commits a text.
  void commit(FXTextField* field, const FXString& text) {
    // FALSE sets the text without telling the field's target, which leaves the Return as the one
    // thing that commits it.
    field->setText(text, FALSE);
    pressReturn(field);
  }

  // Edit a cell through the table's own editor, then let the chore run.
  void typeIntoCell(FXint row, FXint column, const FXString& text) {
    // startInput makes the table open a text field as its child, which is how the editor is found
    // below. The pointer is good only until the input is accepted.
    table()->startInput(row, column);
    FXTextField* editor = dynamic_cast<FXTextField*>(findChild(table(), FXMETACLASS(FXTextField)));
    ASSERT_NE(editor, nullptr);
    editor->setText(text);
    // TRUE makes the table report the replaced cell to its target. Without that report no chore
    // would be queued and the typed text would stay a mere cell text.
    table()->acceptInput(TRUE);
    finishChores();
  }

  void finishChores() {
    // The edit is delivered as a chore, which the toolkit runs when it has no events left to
    // handle. Once the chore is no longer pending, the edit has been applied or refused.
    EXPECT_TRUE(runUntil("the vertex edit to be applied",
                         [this] { return !testApp()->hasChore(PanelsProbe::panels(window), PropertyPanels::ID_APPLY_VERTICES); }));
  }

  // The row is counted in the table and not in the vertex array. The two differ once a table with
  // many vertices is scrolled.
  std::vector<std::string> rowOfCells(FXint row) const {
    std::vector<std::string> cells;
    for (FXint k = 0; k < table()->getNumColumns(); ++k) cells.push_back(table()->getItemText(row, k).text());
    return cells;
  }
};

TEST_F(Panels, ThePanelFollowsTheExactTypeOfTheSelectedObject) {
  osg::ref_ptr<osg::Geometry> geometry = addGeometry("geometry", SQUARE);
  osg::ref_ptr<osg::Geometry> mesh = new panelscene::Mesh;
  mesh->setName("mesh");
  geode->addDrawable(mesh.get());
  geode->setName("geode");
  // Each case brings the name field of the panel it expects, so a name that was filled into
  // another panel's field does not pass. An unnamed object shows an empty field.
  const struct Case {
    osg::ref_ptr<osg::Object> object;
    int panel;
    FXTextField* (*nameField)(ViewerWindow*);
    const char* shownName;
  } cases[] = {
      {named(new osg::Switch, "switch"), SWITCH, PanelsProbe::switchNameField, "switch"},
      {named(new panelscene::Toggle, "toggle"), NODE, PanelsProbe::nodeNameField, "toggle"},
      {new osg::PositionAttitudeTransform, TRANSFORM, PanelsProbe::transformNameField, ""},
      {named(new panelscene::Mover, "mover"), NODE, PanelsProbe::nodeNameField, "mover"},
      {named(new osg::MatrixTransform, "matrix"), MATRIX, PanelsProbe::matrixNameField, "matrix"},
      {named(new osg::Group, "group"), NODE, PanelsProbe::nodeNameField, "group"},
      {geometry, GEOMETRY, PanelsProbe::geometryNameField, "geometry"},
      {mesh, NODE, PanelsProbe::nodeNameField, "mesh"},
      {geode, NODE, PanelsProbe::nodeNameField, "geode"},
  };
  // The geode is left out because SetUp has already put it under the scene. Adding it again would
  // give it a second parent and a second row.
  for (const Case& c : cases)
    if (osg::Node* node = dynamic_cast<osg::Node*>(c.object.get()))
      if (!node->asGeode()) scene->addChild(node);
  showScene();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shownName);
    select(c.object.get());
    EXPECT_EQ(currentPanel(), c.panel);
    EXPECT_EQ(c.nameField(window)->getText(), c.shownName);
  }

  // A primitive set's row shows the node panel too.
  FXFoldingItem* setItem = itemOf(geometry->getPrimitiveSet(0));
  // The message goes straight to the window with the row's item as its data, as the tree would
  // report a selection. A primitive set made without a name leaves the name field empty.
  window->handle(tree(), FXSEL(SEL_SELECTED, ViewerWindow::ID_SCENE_TREE), setItem);
  EXPECT_EQ(currentPanel(), NODE);
  EXPECT_EQ(PanelsProbe::nodeNameField(window)->getText(), "");
}

// Row i of the list stands for child i, and a selected row means that the child is on. A child
// without a name is listed as "<anonymous>".
TEST_F(Panels, TheSwitchPanelListsEveryChildAndSelectsThoseThatAreOn) {
  osg::ref_ptr<osg::Switch> switchNode = new osg::Switch;
  switchNode->addChild(named(new osg::Group, "first"), true);
  switchNode->addChild(named(new osg::Group, "second"), false);
  switchNode->addChild(new osg::Group, true);
  osg::ref_ptr<osg::Switch> other = new osg::Switch;
  other->addChild(named(new osg::Group, "only"), false);
  scene->addChild(switchNode.get());
  scene->addChild(other.get());
  showScene();

  // Shown first so that the list already holds "only". Were the next switch's rows appended to it,
  // the list would count four items and not three.
  select(other.get());
  select(switchNode.get());
  FXList* list = PanelsProbe::switchList(window);
  ASSERT_EQ(list->getNumItems(), 3);  // nothing left of the other switch
  const char* texts[] = {"first", "second", "<anonymous>"};
  const bool on[] = {true, false, true};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(list->getItemText(i), texts[i]);
    EXPECT_EQ(list->isItemSelected(i) != 0, on[i]);
  }
}

// A scene value is shown with six significant digits: half of pi reads 1.5708, and 0.00001 reads
// 1E-05. A node that is not turned has no axis of its own, and its panel shows angle 0 about 0, 0,
// 1.
TEST_F(Panels, TheTransformPanelShowsPositionAttitudeAndScale) {
  osg::ref_ptr<osg::PositionAttitudeTransform> identity = new osg::PositionAttitudeTransform;
  osg::ref_ptr<osg::PositionAttitudeTransform> moved = new osg::PositionAttitudeTransform;
  moved->setPosition(osg::Vec3d(1.5, -2, 1234567));
  moved->setAttitude(osg::Quat(osg::PI_2, osg::Vec3d(0, 0, 1)));
  moved->setScale(osg::Vec3d(2, 0.5, 0.00001));
  scene->addChild(identity.get());
  scene->addChild(moved.get());
  showScene();

  typedef FXTextField* (*Field)(ViewerWindow*);
  // The order is that of the texts in the cases below: translation, angle, axis, scale. Field i is
  // compared with text i, so a change to one list needs the same change to the other.
  const Field fields[] = {PanelsProbe::transXField,    PanelsProbe::transYField,    PanelsProbe::transZField, PanelsProbe::rotAngleField,
                          PanelsProbe::rotAxisXField,  PanelsProbe::rotAxisYField,  PanelsProbe::rotAxisZField, PanelsProbe::scaleXField,
                          PanelsProbe::scaleYField,    PanelsProbe::scaleZField};
  const struct Case {
    osg::PositionAttitudeTransform* node;
    std::vector<std::string> texts;
  } cases[] = {
      {identity.get(), {"0", "0", "0", "0", "0", "0", "1", "1", "1", "1"}},
      {moved.get(), {"1.5", "-2", "1.23457E+06", "1.5708", "0", "0", "1", "2", "0.5", "1E-05"}},
  };
  for (const Case& c : cases) {
    select(c.node);
    EXPECT_EQ(currentPanel(), TRANSFORM);
    for (size_t i = 0; i < c.texts.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(fields[i](window)->getText(), c.texts[i].c_str());
    }
  }
}

namespace {

// A left click on a list item, as the toolkit delivers it: in a list of
// several selections it toggles the item.
bool clickListItem(FXList* list, FXint index) {
  // An item scrolled out of view has no pixel to click, so it is brought into view and the layout
  // is left to settle first.
  list->makeItemVisible(index);
  EXPECT_TRUE(catchUp());
  // Walks down the list pixel by pixel at x = 4 until the list itself names the wanted item. This
  // needs no knowledge of row heights, and it yields false if no visible row matches.
  FXint y = 0;
  while (y < list->getHeight() && list->getItemAt(4, y) != index) ++y;
  if (y >= list->getHeight()) return false;
  FXEvent event = FXEvent();
  event.win_x = 4;
  // One pixel below the row's first, so that the click lies inside the row and not on its edge.
  event.win_y = y + 1;
  event.type = SEL_LEFTBUTTONPRESS;
  // The press and the release are sent as two messages, since a click is complete only with both.
  list->handle(list, FXSEL(SEL_LEFTBUTTONPRESS, 0), &event);
  event.type = SEL_LEFTBUTTONRELEASE;
  list->handle(list, FXSEL(SEL_LEFTBUTTONRELEASE, 0), &event);
  return true;
}

}

// Each edit in a transform field (committed by Return or by leaving it) or
// in a switch's list changes the node at once, names itself on the status
// line and is one undo step; undo and redo show the value in the panel.
TEST_F(Panels, TransformFieldsAndSwitchChildrenAreEditsThatUndo) {
  osg::ref_ptr<osg::PositionAttitudeTransform> mover = new osg::PositionAttitudeTransform;
  mover->setName("mover");
  mover->setPosition(osg::Vec3d(1, 2, 3));
  osg::ref_ptr<osg::MatrixTransform> turner = new osg::MatrixTransform(osg::Matrixd::translate(1, 2, 3));
  turner->setName("turner");
  osg::ref_ptr<osg::Switch> switchNode = new osg::Switch;
  switchNode->addChild(named(new osg::Group, "a"), true);
  switchNode->addChild(named(new osg::Group, "b"), false);
  for (osg::Node* node : std::vector<osg::Node*>{mover.get(), turner.get(), switchNode.get()}) scene->addChild(node);
  showScene();

  // expectEdited takes the state to look for: true after the edit and after the redo, false after
  // the undo. It checks the node and the widget together, so a panel that was not refreshed fails
  // as well.
  const struct Case {
    const char* name;
    osg::Node* selected;
    std::function<void()> edit;
    const char* status;
    std::function<void(bool)> expectEdited;
  } cases[] = {
      {"position by Return", mover.get(), [&] { commit(PanelsProbe::transXField(window), "42"); }, "Moved mover to 42, 2, 3",
       [&](bool edited) {
         EXPECT_EQ(mover->getPosition().x(), edited ? 42 : 1);
         EXPECT_EQ(PanelsProbe::transXField(window)->getText(), edited ? "42" : "1");
       }},
      {"scale by leaving the field", mover.get(),
       [&] {
         // The text "7.0" is committed by the loss of focus alone. The field must then read "7",
         // the number as the panel writes it and not as it was typed.
         PanelsProbe::scaleZField(window)->setText("7.0", FALSE);
         PanelsProbe::scaleZField(window)->handle(window, FXSEL(SEL_FOCUSOUT, 0), NULL);
       },
       "Scaled mover to 1, 1, 7",
       [&](bool edited) {
         EXPECT_EQ(mover->getScale(), osg::Vec3d(1, 1, edited ? 7 : 1));
         EXPECT_EQ(PanelsProbe::scaleZField(window)->getText(), edited ? "7" : "1");
       }},
      {"matrix translation", turner.get(), [&] { commit(PanelsProbe::matrixField(window, 0), "-5"); }, "Moved turner to -5, 2, 3",
       [&](bool edited) {
         EXPECT_EQ(turner->getMatrix().getTrans(), osg::Vec3d(edited ? -5 : 1, 2, 3));
         EXPECT_EQ(PanelsProbe::matrixField(window, 0)->getText(), edited ? "-5" : "1");
       }},
      {"child on", switchNode.get(), [&] { ASSERT_TRUE(clickListItem(PanelsProbe::switchList(window), 1)); },
       "Switched b on",
       [&](bool edited) {
         EXPECT_EQ(switchNode->getValue(1), edited);
         EXPECT_EQ(PanelsProbe::switchList(window)->isItemSelected(1) != 0, edited);
       }},
      {"child off", switchNode.get(), [&] { ASSERT_TRUE(clickListItem(PanelsProbe::switchList(window), 0)); },
       "Switched a off",
       [&](bool edited) {
         // This child starts on, so being edited means being off, the reverse of the case before.
         EXPECT_EQ(switchNode->getValue(0), !edited);
         EXPECT_EQ(PanelsProbe::switchList(window)->isItemSelected(0) != 0, !edited);
       }},
  };
  EditHistory& history = window->getDocument()->getHistory();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    select(c.selected);
    c.edit();
    // The message gives the whole resulting value and not just the typed component: 42 typed into
    // X at 1, 2, 3 reads "Moved mover to 42, 2, 3".
    EXPECT_EQ(Probe::statusBar(window)->getStatusLine()->getNormalText(), c.status);
    EXPECT_TRUE(window->getDocument()->isModified());
    c.expectEdited(true);
    history.undo();
    // The history was empty before the edit, so nothing may be left after one undo. Two steps for
    // one commit would show here.
    EXPECT_FALSE(history.canUndo()) << "one step";
    c.expectEdited(false);
    history.redo();
    c.expectEdited(true);
    // Takes the edit back once more. Otherwise its step would remain and the next case would fail
    // its one-step check.
    history.undo();
  }
}

// An axis typed field by field stays as typed, in both transform panels;
// the rotation made of it turns about its direction. While the angle is 0
// the typed axis waits for the angle typed next, and is no edit by itself.
TEST_F(Panels, AnAxisTypedFieldByFieldStaysAsTyped) {
  osg::ref_ptr<osg::PositionAttitudeTransform> turned = new osg::PositionAttitudeTransform;
  // Starts with a turn about z, so each typed component gives a usable axis at once: 1, 0, 1, then
  // 1, 1, 1, and at last 1, 1, 0. At no point is the axis of zero length.
  turned->setAttitude(osg::Quat(0.5, osg::Vec3d(0, 0, 1)));
  osg::ref_ptr<osg::PositionAttitudeTransform> unturned = new osg::PositionAttitudeTransform;
  osg::ref_ptr<osg::MatrixTransform> matrix = new osg::MatrixTransform;
  for (osg::Node* node : std::vector<osg::Node*>{turned.get(), unturned.get(), matrix.get()}) scene->addChild(node);
  showScene();
  typedef FXTextField* (*Field)(ViewerWindow*);
  const Field patAxis[] = {PanelsProbe::rotAxisXField, PanelsProbe::rotAxisYField, PanelsProbe::rotAxisZField};
  // The axis need not have length 1, because the quaternion divides by its length. That is why the
  // fields can go on showing 1, 1, 0 as typed while the node holds the normalized turn.
  const osg::Quat wanted(0.5, osg::Vec3d(1, 1, 0));
  // Reads the rotation back from the matrix that the transform produces, so one check serves both
  // types of transform.
  const auto rotationOf = [](osg::Transform* transform) {
    osg::Matrixd local;
    transform->computeLocalToWorldMatrix(local, NULL);
    return local.getRotate();
  };
  // The tolerance allows for the rounding on the way through the matrix and back.
  const auto turnsAsWanted = [&](osg::Transform* transform) {
    return (rotationOf(transform).asVec4() - wanted.asVec4()).length() < 1e-9;
  };
  const struct Case {
    const char* name;
    osg::Transform* transform;
    // Index 3 is the angle and 4 to 6 are the axis components, so the axis array is read at k - 4.
    std::function<FXTextField*(int)> field;   // by TransformField order
    bool angleTypedLast;
  } cases[] = {
      {"turned: each component turns it at once", turned.get(),
       [&](int k) { return k == 3 ? PanelsProbe::rotAngleField(window) : patAxis[k - 4](window); }, false},
      {"unturned: the axis waits for the angle", unturned.get(),
       [&](int k) { return k == 3 ? PanelsProbe::rotAngleField(window) : patAxis[k - 4](window); }, true},
      {"a matrix likewise", matrix.get(), [&](int k) { return PanelsProbe::matrixField(window, k); }, true},
  };
  EditHistory& history = window->getDocument()->getHistory();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    select(c.transform);
    const char* texts[] = {"1", "1", "0"};
    for (int k = 0; k < 3; ++k) commit(c.field(4 + k), texts[k]);
    if (c.angleTypedLast) {
      // The typed axis must be remembered by the panel alone at this point. The node is still
      // unturned and the history still empty.
      EXPECT_EQ(rotationOf(c.transform), osg::Quat()) << "an axis without an angle turned the node";
      EXPECT_FALSE(history.canUndo()) << "an axis without an angle made an edit";
      commit(c.field(3), "0.5");
    }
    EXPECT_TRUE(turnsAsWanted(c.transform));
    // The texts are compared after the last commit, which refreshes the panel. Fields filled from
    // the node's unit axis would read 0.707107 in place of 1.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(c.field(4 + k)->getText(), texts[k]) << "axis field " << k;
    EXPECT_EQ(c.field(3)->getText(), "0.5");
    // Clears the steps of this case, so that the next case's check for an empty history sees only
    // what that case did.
    history.forgetSteps();
  }
}

// A refused text gives the field its value back and says why; nothing
// changes, and there is nothing to undo.
TEST_F(Panels, RefusedTransformTextsChangeNothing) {
  osg::ref_ptr<osg::PositionAttitudeTransform> mover = new osg::PositionAttitudeTransform;
  // Gives the axis the value 0, 0, 1. Typing 0 into its z component then leaves no direction at
  // all, which is what the last case needs to be refused.
  mover->setAttitude(osg::Quat(0.5, osg::Vec3d(0, 0, 1)));
  scene->addChild(mover.get());
  showScene();
  select(mover.get());
  // The whole scene as text, so that a change to a value that no case looks at is found too.
  const std::string before = sceneAsText(*scene);

  typedef FXTextField* (*Field)(ViewerWindow*);
  // "1e39" is refused as "abc" is: it can be read as a double but lies beyond the largest float,
  // about 3.4e38. The last column is a part of the status text, which for scale and axis is just
  // the word that names the reason.
  const struct Case {
    Field field;
    const char* text;
    const char* shown;
    const char* statusWord;
  } cases[] = {
      {PanelsProbe::transYField, "abc", "0", "Not a number: abc"},
      {PanelsProbe::transZField, "1e39", "0", "Not a number: 1e39"},
      {PanelsProbe::scaleYField, "0", "1", "scale"},
      {PanelsProbe::rotAxisZField, "0", "1", "axis"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    commit(c.field(window), c.text);
    EXPECT_EQ(c.field(window)->getText(), c.shown);
    EXPECT_NE(Probe::statusBar(window)->getStatusLine()->getNormalText().find(c.statusWord), -1)
        << Probe::statusBar(window)->getStatusLine()->getNormalText().text();
  }
  EXPECT_EQ(sceneAsText(*scene), before);
  EXPECT_FALSE(window->getDocument()->getHistory().canUndo());
  EXPECT_FALSE(window->getDocument()->isModified());
}

// A field of the matrix panel that keeps the focus while a position-attitude
// transform is selected (by an undo, say) and then loses it changes nothing.
TEST_F(Panels, AHiddenPanelsFieldLeavingTheFocusChangesNothing) {
  osg::ref_ptr<osg::MatrixTransform> turner = new osg::MatrixTransform(osg::Matrixd::translate(-2, 0, 0));
  osg::ref_ptr<osg::PositionAttitudeTransform> mover = new osg::PositionAttitudeTransform;
  scene->addChild(turner.get());
  scene->addChild(mover.get());
  showScene();
  // Leaves "-2" in the first field of the matrix panel, which is then hidden. The mover stands at
  // 0, so a commit from the hidden field could not go unnoticed.
  select(turner.get());
  select(mover.get());
  PanelsProbe::matrixField(window, 0)->handle(window, FXSEL(SEL_FOCUSOUT, 0), NULL);
  EXPECT_EQ(mover->getPosition(), osg::Vec3d(0, 0, 0));
  EXPECT_FALSE(window->getDocument()->getHistory().canUndo());
}

namespace {

// What property panels tell their target: the keys of their fields and
// the texts for the status line.
class PanelsListener : public FXObject {
public:
  enum { ID_PANELS = 1 };
  std::vector<FXuint> keys;
  std::vector<std::string> statuses;

  // Overrides handle itself and so needs no message map. Messages with another id are left alone.
  // The data is read by message type, an event for a key and a string for a command, and is copied
  // before the call returns.
  long handle(FXObject*, FXSelector sel, void* ptr) override {
    if (FXSELID(sel) != ID_PANELS) return 0;
    if (FXSELTYPE(sel) == SEL_KEYPRESS) keys.push_back(static_cast<const FXEvent*>(ptr)->code);
    if (FXSELTYPE(sel) == SEL_COMMAND) statuses.push_back(static_cast<const FXString*>(ptr)->text());
    // Zero tells the sender that the message was not consumed, so the field goes on to treat the
    // key itself.
    return 0;
  }
};

}

// The panels need no main window of the editor: they edit through the
// document they are given and tell their target what the window shows.
TEST(PropertyPanelsOnTheirOwn, EditThroughTheirDocumentAndTellTheirTarget) {
  // The document and the listener are declared before the shell and so are destroyed after it. The
  // panels, which the shell owns as its child and deletes, hold pointers to both.
  SceneDocument document(NULL);
  osg::ref_ptr<osg::PositionAttitudeTransform> mover = new osg::PositionAttitudeTransform;
  mover->setName("mover");
  mover->setPosition(osg::Vec3d(1, 2, 3));
  document.newScene(mover.get());
  PanelsListener listener;
  FXMainWindow shell(testApp(), "Panels", NULL, NULL, DECOR_ALL, 0, 0, 400, 300);
  PropertyPanels* panels = new PropertyPanels(&shell, &document, &listener, PanelsListener::ID_PANELS);
  // Creates the windows of the shell and its children, so the panels have to be in place by now.
  shell.create();

  panels->showObject(mover.get());
  EXPECT_EQ(panels->getSwitcher()->getCurrent(), TRANSFORM_PANEL);
  FXTextField* x = panels->getTransformField(TransformField::TranslationX);
  EXPECT_EQ(x->getText(), "1");
  x->setText("42", FALSE);
  pressReturn(x);
  EXPECT_EQ(mover->getPosition(), osg::Vec3d(42, 2, 3));
  EXPECT_TRUE(document.getHistory().canUndo());
  // The text was set directly and not typed, so the Return is the one key the target hears of.
  EXPECT_EQ(listener.keys, std::vector<FXuint>{KEY_Return});
  EXPECT_EQ(listener.statuses, std::vector<std::string>{"Moved mover to 42, 2, 3"});

  x->setText("abc", FALSE);
  pressReturn(x);
  // A refusal reaches the target by the same message as a finished edit. The field then falls back
  // to 42, the value of the last edit, and not to the 1 it started with.
  EXPECT_EQ(listener.statuses.back(), "Not a number: abc");
  EXPECT_EQ(x->getText(), "42");
}

// A shear has no translation, rotation and scale to show: the fields are
// empty and read-only, a line says why, and the name stays editable.
TEST_F(Panels, AMatrixThatIsNoProductOfPartsIsShownReadOnly) {
  // An identity matrix with one more entry. It adds half of y to x, so the point 0, 2, 0 goes to
  // 1, 2, 0, which no translation, rotation and scale along the axes can do together.
  osg::Matrixd shear;
  shear(1, 0) = 0.5;
  osg::ref_ptr<osg::MatrixTransform> sheared = new osg::MatrixTransform(shear);
  osg::ref_ptr<osg::MatrixTransform> plain = new osg::MatrixTransform(osg::Matrixd::translate(4, 0, 0));
  scene->addChild(sheared.get());
  scene->addChild(plain.get());
  showScene();

  select(sheared.get());
  EXPECT_EQ(currentPanel(), MATRIX);
  EXPECT_NE(PanelsProbe::matrixReason(window)->getText().find("shears"), -1) << PanelsProbe::matrixReason(window)->getText().text();
  // The ten fields are three for the translation, one for the angle, three for the axis and three
  // for the scale.
  for (int k = 0; k < 10; ++k) {
    SCOPED_TRACE(k);
    EXPECT_FALSE(PanelsProbe::matrixField(window, k)->isEnabled());
    EXPECT_EQ(PanelsProbe::matrixField(window, k)->getText(), "");
  }
  commit(PanelsProbe::matrixNameField(window), "skewed");
  EXPECT_EQ(sheared->getName(), "skewed");

  // The same widgets serve the next matrix, so the reason must be gone and the fields enabled
  // again.
  select(plain.get());
  EXPECT_EQ(PanelsProbe::matrixReason(window)->getText(), "");
  EXPECT_TRUE(PanelsProbe::matrixField(window, 0)->isEnabled());
  EXPECT_EQ(PanelsProbe::matrixField(window, 0)->getText(), "4");
}

TEST_F(Panels, TheGeometryPanelListsEachVertexInARow) {
  osg::ref_ptr<osg::Geometry> geometry = addGeometry("square", SQUARE);
  showScene();
  select(geometry.get());
  EXPECT_EQ(currentPanel(), GEOMETRY);
  EXPECT_EQ(PanelsProbe::geometryNameField(window)->getText(), "square");
  ASSERT_EQ(table()->getNumRows(), 4);
  ASSERT_EQ(table()->getNumColumns(), 3);
  EXPECT_EQ(table()->getColumnText(0), "X");
  EXPECT_EQ(table()->getColumnText(1), "Y");
  EXPECT_EQ(table()->getColumnText(2), "Z");
  // Rows are numbered from 1, while the indices of the vertices and of the table start at 0.
  for (FXint r = 0; r < 4; ++r) EXPECT_EQ(table()->getRowText(r), FXStringVal(r + 1));
  EXPECT_EQ(rowOfCells(1), (std::vector<std::string>{"1", "0", "0"}));
  EXPECT_EQ(rowOfCells(3), (std::vector<std::string>{"0.5", "1.23457E+06", "-0.0001"}));
}

// Every vertex array type shows a row per vertex and a column per
// component; only the type that edits reach takes typing.
TEST_F(Panels, EveryVertexArrayTypeShowsItsComponents) {
  osg::ref_ptr<osg::Vec2Array> flat = new osg::Vec2Array;
  flat->push_back(osg::Vec2(1.5f, -2));
  flat->push_back(osg::Vec2(3, 4));
  osg::ref_ptr<osg::Vec2dArray> flatPrecise = new osg::Vec2dArray;
  flatPrecise->push_back(osg::Vec2d(0.123456789, 7));
  osg::ref_ptr<osg::Vec3dArray> precise = new osg::Vec3dArray;
  precise->push_back(osg::Vec3d(1e-7, 2, 1234567.0));
  osg::ref_ptr<osg::Vec4Array> homogeneous = new osg::Vec4Array;
  homogeneous->push_back(osg::Vec4(1, 2, 3, 0.5f));
  osg::ref_ptr<osg::Vec4dArray> homogeneousPrecise = new osg::Vec4dArray;
  homogeneousPrecise->push_back(osg::Vec4d(-1, 0, 1, 2.25));
  homogeneousPrecise->push_back(osg::Vec4d(5, 6, 7, 8));
  osg::ref_ptr<osg::Vec3Array> single = new osg::Vec3Array;
  single->push_back(osg::Vec3(0.5f, 1, 2));
  // A geometry with no array and one with an empty array both show the three titles without rows
  // and count as editable. The arrays above are held by their ref_ptrs; the empty one, made in
  // place, is owned once its geometry takes it.
  const struct {
    const char* name;
    osg::Array* vertices;
    bool editable;
    std::vector<std::string> titles;
    std::vector<std::vector<std::string>> rows;
  } cases[] = {
      {"no array", NULL, true, {"X", "Y", "Z"}, {}},
      {"empty", new osg::Vec3Array, true, {"X", "Y", "Z"}, {}},
      {"Vec2", flat.get(), false, {"X", "Y"}, {{"1.5", "-2"}, {"3", "4"}}},
      {"Vec2d", flatPrecise.get(), false, {"X", "Y"}, {{"0.123457", "7"}}},
      {"Vec3", single.get(), true, {"X", "Y", "Z"}, {{"0.5", "1", "2"}}},
      {"Vec3d", precise.get(), false, {"X", "Y", "Z"}, {{"1E-07", "2", "1.23457E+06"}}},
      {"Vec4", homogeneous.get(), false, {"X", "Y", "Z", "W"}, {{"1", "2", "3", "0.5"}}},
      {"Vec4d", homogeneousPrecise.get(), false, {"X", "Y", "Z", "W"}, {{"-1", "0", "1", "2.25"}, {"5", "6", "7", "8"}}},
  };
  osg::ref_ptr<osg::Geometry> square = addGeometry("square", SQUARE);
  std::vector<osg::ref_ptr<osg::Geometry>> geometries;
  for (const auto& c : cases) {
    geometries.push_back(new osg::Geometry);
    geometries.back()->setName(c.name);
    if (c.vertices) geometries.back()->setVertexArray(c.vertices);
    geode->addDrawable(geometries.back().get());
  }
  showScene();

  for (size_t i = 0; i < geometries.size(); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.name);
    // Before each case the table is filled with the four rows of the square, so rows, titles or
    // the read-only state left over from it would show.
    select(square.get());
    ASSERT_EQ(table()->getNumRows(), 4);
    select(geometries[i].get());
    EXPECT_EQ(currentPanel(), GEOMETRY);
    EXPECT_EQ(PanelsProbe::geometryNameField(window)->getText(), c.name);
    EXPECT_EQ(table()->isEditable(), c.editable);
    ASSERT_EQ(table()->getNumColumns(), static_cast<FXint>(c.titles.size()));
    for (size_t k = 0; k < c.titles.size(); ++k) EXPECT_EQ(table()->getColumnText(k), c.titles[k].c_str());
    ASSERT_EQ(table()->getNumRows(), static_cast<FXint>(c.rows.size()));
    for (size_t r = 0; r < c.rows.size(); ++r) {
      EXPECT_EQ(table()->getRowText(r), FXStringVal(static_cast<FXint>(r + 1)));
      EXPECT_EQ(rowOfCells(r), c.rows[r]);
    }

    // A cell edit that arrives for a read-only array changes nothing.
    if (c.editable || c.rows.empty()) continue;
    // Stands for the single cell in row 0, column 0. The message is sent as if the table had let
    // an edit through, which tests the panels' own check and not just that of the table.
    FXTableRange firstCell = FXTableRange();
    PanelsProbe::panels(window)->handle(table(), FXSEL(SEL_REPLACED, PropertyPanels::ID_VERTEX_TABLE), &firstCell);
    finishChores();
    EXPECT_FALSE(window->getDocument()->isModified());
  }
}

// Many more vertices than a screen holds: the table's rows follow the
// scrollbar, which spans them all, and edits reach the vertex shown.
TEST_F(Panels, AScrolledTableShowsAndEditsTheVerticesOnScreen) {
  // Each vertex carries its own index in x and y, so a row's cells tell which vertex it shows.
  const int count = 5000;
  std::vector<osg::Vec3> many;
  for (int i = 0; i < count; ++i) many.push_back(osg::Vec3(i, -i, 0.5f));
  osg::ref_ptr<osg::Geometry> geometry = addGeometry("many", many);
  showScene();
  select(geometry.get());
  ASSERT_TRUE(catchUp());
  // The table holds fewer rows than there are vertices. The scrollbar's range has to come from the
  // vertex count, here at least 5000 default row heights.
  ASSERT_LT(table()->getNumRows(), count);
  ASSERT_TRUE(table()->verticalScrollBar()->shown());
  EXPECT_EQ(table()->verticalScrollBar()->getRange(), table()->getContentHeight());
  EXPECT_GE(table()->getContentHeight(), count * table()->getDefRowHeight());

  FXScrollBar* scrollbar = table()->verticalScrollBar();
  // Setting the position does not notify the table, so the message that a dragged scrollbar would
  // send follows by hand.
  scrollbar->setPosition(scrollbar->getRange());
  table()->handle(scrollbar, FXSEL(SEL_CHANGED, FXScrollArea::ID_VSCROLLED), (void*)(FXival)scrollbar->getPosition());
  ASSERT_TRUE(catchUp());
  // The index of the last row in the table, far below 4999, the index of the vertex that this row
  // shows.
  const FXint last = table()->getNumRows() - 1;
  EXPECT_EQ(table()->getRowText(last), FXStringVal(count));
  EXPECT_EQ(rowOfCells(last), (std::vector<std::string>{"4999", "-4999", "0.5"}));
  FXHeader* rowHeader = table()->getRowHeader();
  EXPECT_GE(rowHeader->getWidth(), rowHeader->getFont()->getTextWidth(FXStringVal(count)) + rowHeader->getPadLeft() +
                                       rowHeader->getPadRight())
      << "the last vertex's number is cut";

  // The edit has to land in vertex 4999. The vertex whose index equals the table row is checked as
  // well, since an edit that forgot the scrolling would hit that one.
  typeIntoCell(last, 2, "7");
  const osg::Vec3Array& vertices = *static_cast<const osg::Vec3Array*>(geometry->getVertexArray());
  EXPECT_EQ(vertices[count - 1], osg::Vec3(4999, -4999, 7));
  EXPECT_EQ(vertices[last], osg::Vec3(last, -last, 0.5f));

  // A refused text records no step, so the undo further down takes back the 7 typed before it.
  typeIntoCell(last, 0, "many");
  EXPECT_EQ(table()->getItemText(last, 0), "4999");
  EXPECT_EQ(vertices[count - 1].x(), 4999);

  // Undo brings the row back on screen from the top of the table.
  scrollbar->setPosition(0);
  table()->handle(scrollbar, FXSEL(SEL_CHANGED, FXScrollArea::ID_VSCROLLED), (void*)(FXival)0);
  EXPECT_EQ(table()->getRowText(0), "1");
  window->getDocument()->getHistory().undo();
  EXPECT_EQ(vertices[count - 1].z(), 0.5f);
  ASSERT_TRUE(catchUp());
  // The undone vertex was off screen after the scroll to the top. The undo must scroll the table
  // down again and refresh the cell.
  EXPECT_EQ(table()->getRowText(table()->getNumRows() - 1), FXStringVal(count));
  EXPECT_EQ(table()->getItemText(table()->getNumRows() - 1, 2), "0.5");
}

namespace {

// The square with a normal, a colour and coordinates per vertex, and
// coordinates of double precision, which the table shows but does not
// edit, on unit 1.
osg::ref_ptr<osg::Geometry> paintedSquare() {
  osg::ref_ptr<osg::Geometry> geometry = makeGeometry("painted", SQUARE);
  osg::ref_ptr<osg::Vec3Array> normals = new osg::Vec3Array(4);
  osg::ref_ptr<osg::Vec4Array> colors = new osg::Vec4Array(4);
  osg::ref_ptr<osg::Vec2Array> coordinates = new osg::Vec2Array(4);
  osg::ref_ptr<osg::Vec3dArray> precise = new osg::Vec3dArray(4);
  // Green and the coordinates vary with the index, so a mixed-up row or column shows. Vertex 2
  // gets green 0.25 * 2 = 0.5 and the coordinates 2, -0.5.
  for (unsigned int i = 0; i < 4; ++i) {
    (*normals)[i] = osg::Vec3(0, 0, 1);
    (*colors)[i] = osg::Vec4(0.5f, 0.25f * i, 1, 1);
    (*coordinates)[i] = osg::Vec2(i, -0.5f);
    (*precise)[i] = osg::Vec3d(i, i, i);
  }
  // Bound per vertex, an array holds one element for each position. The table has columns only for
  // normals and colours that are bound in this way.
  geometry->setNormalArray(normals.get(), osg::Array::BIND_PER_VERTEX);
  geometry->setColorArray(colors.get(), osg::Array::BIND_PER_VERTEX);
  geometry->setTexCoordArray(0, coordinates.get());
  geometry->setTexCoordArray(1, precise.get());
  return geometry;
}

std::vector<std::string> columnTitles(FXTable* table) {
  std::vector<std::string> titles;
  for (FXint k = 0; k < table->getNumColumns(); ++k) titles.push_back(table->getColumnText(k).text());
  return titles;
}

}

// Beside the positions stand the normal, the colour and the coordinates of
// each unit; a colour typed into its cell, committed with Return, is one
// step that undo takes back.
TEST_F(Panels, TheVertexTableShowsAndEditsNormalsColoursAndCoordinates) {
  osg::ref_ptr<osg::Geometry> geometry = paintedSquare();
  geode->addDrawable(geometry.get());
  showScene();
  select(geometry.get());
  // Fifteen columns in a fixed order: three for the position, three for the normal, four for the
  // colour, two for unit 0 and three for unit 1. The column numbers used in these tests, such as 7
  // for green, are counted from this list.
  EXPECT_EQ(columnTitles(table()), (std::vector<std::string>{"X", "Y", "Z", "nx", "ny", "nz", "r", "g", "b", "a",
                                                             "u0 s", "u0 t", "u1 s", "u1 t", "u1 r"}));
  EXPECT_EQ(rowOfCells(2), (std::vector<std::string>{"1", "1", "0", "0", "0", "1", "0.5", "0.5", "1", "1", "2", "-0.5",
                                                     "2", "2", "2"}));

  const FXint green = 7;
  table()->startInput(2, green);
  FXTextField* editor = dynamic_cast<FXTextField*>(findChild(table(), FXMETACLASS(FXTextField)));
  ASSERT_NE(editor, nullptr);
  editor->setText("0.125");
  // Commits with the key in the editor itself, a different way from the acceptInput call that
  // typeIntoCell uses.
  pressReturn(editor);
  finishChores();
  // A reference to the geometry's own array, read again after the undo. Edit and undo must
  // therefore change the values in place and not swap in another array.
  const osg::Vec4Array& colors = *static_cast<const osg::Vec4Array*>(geometry->getColorArray());
  EXPECT_EQ(colors[2], osg::Vec4(0.5f, 0.125f, 1, 1));
  // The vertex beside the edited one keeps its green of 0.25.
  EXPECT_EQ(colors[1], osg::Vec4(0.5f, 0.25f, 1, 1));
  EXPECT_TRUE(window->getDocument()->isModified());

  window->getDocument()->getHistory().undo();
  EXPECT_EQ(colors[2], osg::Vec4(0.5f, 0.5f, 1, 1));
  EXPECT_EQ(table()->getItemText(2, green), "0.5");
  EXPECT_FALSE(window->getDocument()->isModified());

  // The first vertex has green 0.25 * 0 = 0, so the refused text gives way to "0".
  typeIntoCell(0, green, "lime");
  EXPECT_EQ(colors[0].g(), 0.0f);
  EXPECT_EQ(table()->getItemText(0, green), "0");
  EXPECT_EQ(Probe::statusBar(window)->getStatusLine()->getNormalText(), "Not a number: lime");
  EXPECT_FALSE(window->getDocument()->getHistory().canUndo());
}

// A column whose array the table cannot edit is greyed and opens no editor,
// and an array bound otherwise than per vertex has no columns.
TEST_F(Panels, ColumnsThatCannotBeEditedTakeNoTyping) {
  osg::ref_ptr<osg::Geometry> geometry = paintedSquare();
  osg::ref_ptr<osg::Geometry> overall = makeGeometry("overall", SQUARE);
  // One colour for the whole geometry has no row to stand in, so it gets no columns. The normals
  // set next are bound per vertex and do get theirs.
  overall->setColorArray(new osg::Vec4Array(1), osg::Array::BIND_OVERALL);
  overall->setNormalArray(new osg::Vec3Array(4), osg::Array::BIND_PER_VERTEX);
  geode->addDrawable(geometry.get());
  geode->addDrawable(overall.get());
  showScene();
  select(geometry.get());
  // Counts three position, three normal, four colour and two unit 0 columns before it. The column
  // to its left belongs to unit 0, whose array can be edited, and serves as the contrast.
  const FXint preciseS = 12;
  ASSERT_EQ(table()->getColumnText(preciseS), "u1 s");
  EXPECT_FALSE(table()->isItemEnabled(1, preciseS));
  EXPECT_TRUE(table()->isItemEnabled(1, preciseS - 1));
  table()->startInput(1, preciseS);
  EXPECT_EQ(findChild(table(), FXMETACLASS(FXTextField)), nullptr) << "an editor opened on a read-only cell";

  select(overall.get());
  EXPECT_EQ(columnTitles(table()), (std::vector<std::string>{"X", "Y", "Z", "nx", "ny", "nz"}));
  EXPECT_TRUE(table()->isItemEnabled(1, 3)) << "a cell greyed for the geometry shown before";
}

// Many columns make the table scroll sideways rather than squeeze them;
// making a cell on screen visible leaves the scrolling as it is.
TEST_F(Panels, AWideTableScrollsSidewaysAndKeepsItsPlace) {
  osg::ref_ptr<osg::Geometry> geometry = paintedSquare();
  geode->addDrawable(geometry.get());
  showScene();
  select(geometry.get());
  ASSERT_TRUE(catchUp());
  const FXint margins = table()->getMarginLeft() + table()->getMarginRight();
  // The sample text has a sign, a point and eight digits. No column may be narrower than that text
  // and its margins, even though the columns then do not fit the table.
  for (FXint k = 0; k < table()->getNumColumns(); ++k)
    EXPECT_GE(table()->getColumnWidth(k), table()->getFont()->getTextWidth("-0.0888888") + margins) << k;
  ASSERT_TRUE(table()->horizontalScrollBar()->shown());

  const FXint last = table()->getNumColumns() - 1;
  table()->makePositionVisible(0, last);
  ASSERT_TRUE(catchUp());
  const FXint scrolled = table()->getXPosition();
  // The toolkit counts a scrolled position as negative: content moved 200 pixels to the left
  // stands at -200.
  ASSERT_LT(scrolled, 0);
  // Another row of the same column, then the column beside it. Both are on screen already, so
  // neither call may move the table.
  table()->makePositionVisible(1, last);
  table()->makePositionVisible(1, last - 1);
  EXPECT_EQ(table()->getXPosition(), scrolled);
  table()->makePositionVisible(0, 0);
  EXPECT_EQ(table()->getXPosition(), 0);
}

// A width the user drags a column to belongs to that component of that
// kind of array: the red of another geometry gets it, wherever its column
// stands, and the other columns keep their fitted widths.
TEST_F(Panels, ADraggedWidthStaysWithItsComponent) {
  osg::ref_ptr<osg::Geometry> painted = paintedSquare();
  osg::ref_ptr<osg::Geometry> colored = makeGeometry("colored", SQUARE);
  colored->setColorArray(new osg::Vec4Array(4), osg::Array::BIND_PER_VERTEX);
  geode->addDrawable(painted.get());
  geode->addDrawable(colored.get());
  showScene();
  // The narrower geometry is shown first to learn the fitted width. Its red is column 3, right
  // after the position, while the painted square has three normal columns before it and red at 6.
  select(colored.get());
  ASSERT_EQ(table()->getColumnText(3), "r");
  const FXint fitted = table()->getColumnWidth(3);
  select(painted.get());
  const FXint red = 6;
  ASSERT_EQ(table()->getColumnText(red), "r");
  // The table is wider than its view, so the red column is scrolled into view before its header is
  // dragged.
  table()->makePositionVisible(0, red);
  ASSERT_TRUE(catchUp());
  FXHeader* header = table()->getColumnHeader();
  // The last pixel of the red header item, where its edge can be taken hold of. An item at offset
  // 300 with size 80 gives 379.
  const FXint divider = header->getItemOffset(red) + header->getItemSize(red) - 1;
  FXEvent event = FXEvent();
  event.win_y = header->getHeight() / 2;
  event.win_x = event.click_x = divider;
  event.type = SEL_LEFTBUTTONPRESS;
  header->handle(header, FXSEL(SEL_LEFTBUTTONPRESS, 0), &event);
  // From here on the events say that the left button is held, which makes the motion a drag.
  event.state = LEFTBUTTONMASK;
  // Four moves of 8 pixels take the edge 32 pixels to the right in all. They come one by one, as a
  // real drag reports them.
  for (FXint step = 1; step <= 4; ++step) {
    event.type = SEL_MOTION;
    event.win_x = divider + 8 * step;
    header->handle(header, FXSEL(SEL_MOTION, 0), &event);
  }
  event.type = SEL_LEFTBUTTONRELEASE;
  header->handle(header, FXSEL(SEL_LEFTBUTTONRELEASE, 0), &event);
  const FXint dragged = table()->getColumnWidth(red);
  // Guards the checks below: had the drag missed the divider, both widths would be equal and the
  // test would prove nothing.
  ASSERT_NE(dragged, fitted) << "the drag reached the header";

  select(colored.get());
  EXPECT_EQ(table()->getColumnWidth(3), dragged);
  EXPECT_EQ(table()->getColumnWidth(2), table()->getColumnWidth(1)) << "the Z column kept its fitted width";
}

TEST_F(Panels, TheVertexColumnsShareTheTableWidth) {
  osg::ref_ptr<osg::Geometry> geometry = addGeometry("square", SQUARE);
  showScene();
  select(geometry.get());
  // The vertical scrollbar's room and the grid's closing line are kept free.
  const FXint inside = table()->getWidth() - table()->verticalScrollBar()->getDefaultWidth() - 1;
  const FXint header = table()->getRowHeader()->getDefaultWidth();
  // Integer division leaves up to two pixels over, and the row header takes them. With 302 inside
  // and a header of 40, each column gets 87 and the header 41, which adds up to 302 again.
  const FXint share = (inside - header) / 3;
  ASSERT_GT(share, 0) << "the panel is laid out";
  EXPECT_EQ(table()->getRowHeaderWidth() + 3 * share, inside);
  for (FXint k = 0; k < 3; ++k) EXPECT_EQ(table()->getColumnWidth(k), share);
}

TEST_F(Panels, TypedVertexTextIsReadAsANumberOrRefused) {
  osg::ref_ptr<osg::Geometry> geometry = addGeometry("square", SQUARE);
  showScene();
  FXStatusLine* status = Probe::statusBar(window)->getStatusLine();
  // Blanks around a number are accepted, as in " -3 ". Refused are an empty text, a number with
  // words after it, one that overflows and "nan".
  const struct Case {
    const char* text;
    bool read;
    float value;
  } cases[] = {{"2.5e1", true, 25.0f},  {" -3 ", true, -3.0f},  {"abc", false, 0},     {"", false, 0},
               {"1e999", false, 0},     {"nan", false, 0},      {"7 apples", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    showScene();  // every case starts from the scene's values, unchanged
    select(geometry.get());
    const FXString selectionText = status->getNormalText();
    // Read anew in each case, because the applied values stay in the geometry: after 25 and -3
    // have gone in, the refused texts have to give way to -3 and not to the first value, 1.
    const osg::Vec3 before = (*static_cast<osg::Vec3Array*>(geometry->getVertexArray()))[2];
    typeIntoCell(2, 1, c.text);
    const osg::Vec3 after = (*static_cast<osg::Vec3Array*>(geometry->getVertexArray()))[2];
    EXPECT_EQ(after.y(), c.read ? c.value : before.y());
    EXPECT_EQ(after.x(), before.x());
    EXPECT_EQ(after.z(), before.z());
    EXPECT_EQ(window->getDocument()->isModified(), c.read);
    // The cell keeps what was typed, or shows the value from before again.
    EXPECT_EQ(table()->getItemText(2, 1), c.read ? FXString(c.text) : formatNumber(before.y()));
    // An applied number leaves the status line as the selection set it. A refusal quotes the typed
    // text, so an empty one ends right after the colon.
    EXPECT_EQ(status->getNormalText(), c.read ? selectionText : "Not a number: " + FXString(c.text));
  }
}

// Of cells replaced together, each refused text gives way to its own
// value while the numbers among them are applied.
TEST_F(Panels, ARangeAppliesItsNumbersAndRefusesTheRest) {
  osg::ref_ptr<osg::Geometry> geometry = addGeometry("square", SQUARE);
  showScene();
  select(geometry.get());
  typeIntoCell(1, 0, "1.50");  // the value the cell will fall back to
  // Declared without initial values, so all four of its indices are set here.
  FXTableRange row;
  row.fm.row = row.to.row = 1;
  row.fm.col = 0;
  row.to.col = 2;
  // The report comes before the texts are set, which works because the cells are read when the
  // chore runs and not when the report arrives.
  PanelsProbe::panels(window)->handle(table(), FXSEL(SEL_REPLACED, PropertyPanels::ID_VERTEX_TABLE), &row);
  table()->setItemText(1, 0, "oops");
  table()->setItemText(1, 1, "8");
  table()->setItemText(1, 2, "");
  finishChores();
  EXPECT_EQ((*static_cast<osg::Vec3Array*>(geometry->getVertexArray()))[1], osg::Vec3(1.5f, 8, 0));
  // The first cell reads "1.5" and not the "1.50" typed earlier, because a refused cell is filled
  // again from the vertex.
  EXPECT_EQ(rowOfCells(1), (std::vector<std::string>{"1.5", "8", "0"}));
  EXPECT_EQ(Probe::statusBar(window)->getStatusLine()->getNormalText(), "Not a number: ")
      << "the numbers applied with them do not hide the refusal";
}

// A refusal says why the edit just tried did not go through. Once another
// edit has gone through, an undo as well, the status line shows the
// selection again, as it does after a click in the tree.
TEST_F(Panels, ARefusalGivesWayToTheNextEditThatGoesThrough) {
  osg::ref_ptr<osg::Geometry> geometry = addGeometry("square", SQUARE);
  // One character longer than the longest name shown whole, so the field holds a cut text and a
  // change to it is refused.
  osg::ref_ptr<osg::Node> longNamed = named(new osg::Group, std::string(LONGEST_SHOWN_NAME + 1, 'w'));
  scene->addChild(longNamed.get());
  showScene();
  FXStatusLine* status = Probe::statusBar(window)->getStatusLine();
  FXTextField* nameField = PanelsProbe::nodeNameField(window);
  int edits = 0;
  const std::function<void()> refuseCell = [&] { typeIntoCell(2, 1, "inf"); };
  const std::function<void()> refuseName = [&] { commit(nameField, nameField->getText() + "x"); };
  // The counter makes each typed number a new one, 1.5 and then 2.5, so that the edit is a real
  // change.
  const std::function<void()> editCell = [&] { typeIntoCell(2, 1, FXStringVal(++edits + 0.5)); };
  const std::function<void()> addView = [&] {
    // The layout has to be captured before the view is added, since the step is recorded from what
    // was there before.
    const ViewLayout before = captureViewLayout(canvas());
    window->createView("second", false, 0, 0, 0.5, 0.5);
    SceneEdits(*window->getDocument()).recordViewChange(before, "Create Viewport");
  };
  const std::function<void()> undo = [&] { window->getDocument()->getHistory().undo(); };
  // The order of the cases matters. Each undo case takes back the step that the case before it
  // left in the history: the cell edit first, then the new view.
  const struct Case {
    const char* name;
    const osg::Object* selected;
    const std::function<void()>& refuse;
    const std::function<void()>& succeed;
  } cases[] = {
      {"a refused cell, then a cell edit", geometry.get(), refuseCell, editCell},
      {"a refused cell, then an undo", geometry.get(), refuseCell, undo},
      {"a refused name, then a new view", longNamed.get(), refuseName, addView},
      {"a refused name, then an undo", longNamed.get(), refuseName, undo},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    select(scene.get());  // a click on a row already selected tells the window nothing
    select(c.selected);
    const FXString selectionText = status->getNormalText();
    ASSERT_FALSE(selectionText.empty());
    c.refuse();
    ASSERT_NE(status->getNormalText(), selectionText) << "the refusal is shown";
    // Compared by inequality because an edit raises the count by one while an undo lowers it by
    // one.
    const FXint steps = window->getDocument()->getHistory().undoCount();
    c.succeed();
    ASSERT_NE(window->getDocument()->getHistory().undoCount(), steps) << "the edit went through";
    EXPECT_EQ(status->getNormalText(), selectionText);
  }
}

TEST_F(Panels, OnlyTheLastReplacedRangeIsApplied) {
  osg::ref_ptr<osg::Geometry> geometry = addGeometry("square", SQUARE);
  showScene();
  select(geometry.get());
  const osg::Vec3Array& vertices = *static_cast<osg::Vec3Array*>(geometry->getVertexArray());
  // Texts typed into three cells; two replacements reach the window before
  // the chore runs, and only the last one counts.
  table()->setItemText(0, 0, "10");
  table()->setItemText(3, 0, "30");
  table()->setItemText(3, 2, "32");
  FXTableRange first, last;
  first.fm.row = first.to.row = 0;
  first.fm.col = first.to.col = 0;
  // The range covers the whole last row: two cells that were given a new text and, between them,
  // one that was not.
  last.fm.row = last.to.row = 3;
  last.fm.col = 0;
  last.to.col = 2;
  const FXSelector replaced = FXSEL(SEL_REPLACED, PropertyPanels::ID_VERTEX_TABLE);
  PanelsProbe::panels(window)->handle(table(), replaced, &first);
  PanelsProbe::panels(window)->handle(table(), replaced, &last);
  finishChores();
  // The cell reads 10, but its range was replaced by the later one before the chore ran, so the
  // vertex keeps its value.
  EXPECT_EQ(vertices[0], SQUARE[0]);
  // The untouched cell of the range is read back from its six-digit text.
  EXPECT_EQ(vertices[3], osg::Vec3(30, 1234570.0f, 32));
  EXPECT_EQ(vertices[1], SQUARE[1]);
  EXPECT_TRUE(window->getDocument()->isModified());
}

TEST_F(Panels, AVertexEditMovesTheGeometrysBound) {
  osg::ref_ptr<osg::Geometry> geometry = addGeometry("triangle", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  showScene();
  select(geometry.get());
  // Asking for the box before the edit makes the geometry compute and keep it. An edit that did
  // not mark it as outdated would leave 1 here.
  EXPECT_FLOAT_EQ(geometry->getBoundingBox().xMax(), 1.0f);
  typeIntoCell(2, 0, "40");  // the last row
  EXPECT_FLOAT_EQ(geometry->getBoundingBox().xMax(), 40.0f);
  // The geode's bound is kept apart from that of its geometry and must follow too. The geometry
  // now spans 0 to 40 in x, so the middle is at 20.
  EXPECT_FLOAT_EQ(geode->getBound().center().x(), 20.0f);
  const osg::Vec3Array& vertices = *static_cast<osg::Vec3Array*>(geometry->getVertexArray());
  EXPECT_EQ(vertices[0], osg::Vec3(0, 0, 0));
  EXPECT_EQ(vertices[1], osg::Vec3(1, 0, 0));
}

TEST_F(Panels, TheViewShowsAnEditedVertexOnTheNextFrame) {
  // Triangles facing the camera's home position, which looks along +y: one
  // drawn from a display list, one from vertex buffers.
  osg::ref_ptr<osg::Geometry> listed = addGeometry("listed", {{-2, 0, -1}, {-1, 0, -1}, {-1.5f, 0, 1}});
  osg::ref_ptr<osg::Geometry> buffered = addGeometry("buffered", {{1, 0, -1}, {2, 0, -1}, {1.5f, 0, 1}});
  // A display list and a vertex buffer each keep a copy of the vertices on the graphics side. Each
  // has to be told of the edit in its own way, hence one geometry of each kind.
  listed->setUseDisplayList(true);
  buffered->setUseDisplayList(false);
  buffered->setUseVertexBufferObjects(true);
  showScene();
  canvas()->getView(0)->home();
  // Frames drawn before the edit fill both copies. Without them the first drawing would already
  // use the new vertices, and a stale copy could not show.
  renderSomeFrames();
  for (osg::Geometry* geometry : {listed.get(), buffered.get()}) {
    SCOPED_TRACE(geometry->getName());
    // Taken inside the loop, so that the second comparison does not count the change made to the
    // first triangle.
    const Image before = readCanvas(canvas());
    select(geometry);
    typeIntoCell(2, 2, "-0.5");  // the top vertex drops below the base
    const Image after = readCanvas(canvas());
    EXPECT_GT(after.differing(before, 0, 0, after.width, after.height), 200);
  }
}

TEST_F(Panels, AnEditWhoseGeometryIsNoLongerSelectedChangesNothing) {
  osg::ref_ptr<osg::Geometry> geometry = addGeometry("square", SQUARE);
  showScene();
  select(geometry.get());
  // The steps of typeIntoCell without its wait at the end, because the selection has to change
  // while the edit is still pending.
  table()->startInput(0, 0);
  FXTextField* editor = dynamic_cast<FXTextField*>(findChild(table(), FXMETACLASS(FXTextField)));
  ASSERT_NE(editor, nullptr);
  editor->setText("99");
  table()->acceptInput(TRUE);
  // Another item is selected before the chore runs.
  window->getSceneTree()->selectRow(itemOf(scene.get()));
  finishChores();
  EXPECT_EQ((*static_cast<osg::Vec3Array*>(geometry->getVertexArray()))[0], SQUARE[0]);
  EXPECT_FALSE(window->getDocument()->isModified());
}

TEST_F(Panels, EveryNameFieldRenamesTheSelectedObjectAndItsRowKeepsItsType) {
  osg::ref_ptr<osg::Switch> switchNode = new osg::Switch;
  osg::ref_ptr<osg::PositionAttitudeTransform> transform = new osg::PositionAttitudeTransform;
  osg::ref_ptr<osg::Group> group = new osg::Group;
  osg::ref_ptr<osg::Geometry> geometry = addGeometry("g", SQUARE);
  for (osg::Node* n : {static_cast<osg::Node*>(switchNode.get()), static_cast<osg::Node*>(transform.get()),
                       static_cast<osg::Node*>(group.get())})
    scene->addChild(n);
  showScene();
  // A row's text is the name, a tab and the type, as the two columns of the tree need it. A rename
  // must keep the part after the tab.
  const struct Case {
    osg::Object* object;
    FXTextField* (*nameField)(ViewerWindow*);
    const char* name;
    const char* row;
  } cases[] = {{switchNode.get(), PanelsProbe::switchNameField, "lights", "lights\tosg::Switch"},
               {transform.get(), PanelsProbe::transformNameField, "wheel 2", "wheel 2\tosg::PositionAttitudeTransform"},
               {group.get(), PanelsProbe::nodeNameField, "hub", "hub\tosg::Group"},
               {geometry.get(), PanelsProbe::geometryNameField, "hull", "hull\tosg::Geometry"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    showScene();
    select(c.object);
    // Remembered before the rename and compared by address afterwards, which shows that the row
    // was changed in place. A rebuild would also lose what the user has expanded or selected.
    FXFoldingItem* item = window->getSceneTree()->getSelectedItem();
    commit(c.nameField(window), c.name);
    EXPECT_EQ(c.object->getName(), c.name);
    EXPECT_EQ(itemOf(c.object), item) << "the tree was rebuilt";
    EXPECT_EQ(item->getText(), c.row);
    EXPECT_TRUE(window->getDocument()->isModified());
  }
}

// An unnamed object's field is empty and shows "<anonymous>" only as a
// hint, so that a text typed into it is the whole name. Committing a
// field as it was filled must not change the name, in the scene or in a
// file.
TEST_F(Panels, AnUnnamedObjectsFieldHoldsNoTextButAHint) {
  osg::ref_ptr<osg::Group> unnamed = new osg::Group;
  scene->addChild(unnamed.get());
  showScene();
  select(unnamed.get());
  HintTextField* field = dynamic_cast<HintTextField*>(PanelsProbe::nodeNameField(window));
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->getText(), "");
  EXPECT_EQ(field->getHint(), "<anonymous>");
  // X typed at the end of what the field shows, as a user would.
  field->setCursorPos(field->getText().length());
  FXEvent key = FXEvent();
  key.type = SEL_KEYPRESS;
  key.code = KEY_X;
  key.text = "X";
  field->handle(field, FXSEL(SEL_KEYPRESS, 0), &key);
  pressReturn(field);
  EXPECT_EQ(unnamed->getName(), "X");
}

TEST_F(Panels, CommittingTheShownTextChangesNothing) {
  osg::ref_ptr<osg::Group> unnamed = new osg::Group;
  // In this test the name hides the helper function `named`, so the groups are named by setName.
  osg::ref_ptr<osg::Group> named = new osg::Group;
  named->setName("kept");
  scene->addChild(unnamed.get());
  scene->addChild(named.get());
  showScene();
  for (osg::Group* group : {unnamed.get(), named.get()}) {
    SCOPED_TRACE(group->getName());
    // A copy, since a reference would change along with the name and the comparison would always
    // hold.
    const std::string name = group->getName();
    select(group);
    pressReturn(PanelsProbe::nodeNameField(window));
    EXPECT_EQ(group->getName(), name);
    EXPECT_FALSE(window->getDocument()->isModified());
  }
  // Committed again after a real change elsewhere, and saved.
  select(named.get());
  commit(PanelsProbe::nodeNameField(window), "renamed");
  // The document is already modified here, so its change mark can't tell whether this commit did
  // anything. The saved file decides.
  select(unnamed.get());
  pressReturn(PanelsProbe::nodeNameField(window));
  const std::string file = testHome() + "/unchanged-name.osgt";
  ASSERT_TRUE(window->saveScene(file.c_str()));
  osg::ref_ptr<osg::Node> back = osgDB::readNodeFile(file);
  // The children come back in the order they were added: the fixture's geode at 0, the unnamed
  // group at 1 and the renamed one at 2.
  ASSERT_TRUE(back.valid() && back->asGroup() && back->asGroup()->getNumChildren() == 3);
  EXPECT_EQ(back->asGroup()->getChild(1)->getName(), "");
  EXPECT_EQ(back->asGroup()->getChild(2)->getName(), "renamed");
  unlink(file.c_str());
}

// Renamed to nothing, the row reads as a rebuild would show it and can
// still be clicked; a node listed twice changes in both places.
TEST_F(Panels, AnEmptyNameShowsAsAnonymousInARowThatCanBeClicked) {
  // The temporary ref_ptr lasts until the statement ends, and by then `shared` holds a reference
  // of its own. Taking a plain pointer first and wrapping it in a later statement would find the
  // group deleted.
  osg::ref_ptr<osg::Group> shared = named(new osg::Group, "named").get()->asGroup();
  osg::ref_ptr<osg::Group> second = named(new osg::Group, "second").get()->asGroup();
  scene->addChild(shared.get());
  scene->addChild(second.get());
  // Now a child of both the scene and `second`, which gives it two rows, each marked with "[2
  // parents]".
  second->addChild(shared.get());
  showScene();
  select(shared.get());
  commit(PanelsProbe::nodeNameField(window), "");
  EXPECT_EQ(shared->getName(), "");
  EXPECT_TRUE(window->getDocument()->isModified());
  std::vector<FXFoldingItem*> rows;
  // getBelow goes through the rows in tree order and enters the children, where getNext would stay
  // among siblings and miss the row under `second`.
  for (FXFoldingItem* item = tree()->getFirstItem(); item; item = item->getBelow())
    if (item->getData() == shared.get()) rows.push_back(item);
  ASSERT_EQ(rows.size(), 2u);
  for (FXFoldingItem* row : rows) EXPECT_EQ(row->getText(), "<anonymous>\tosg::Group [2 parents]");
  // Moves the selection away first, so that the click on the lower row is a real change of
  // selection.
  select(scene.get());
  ASSERT_TRUE(clickTreeRow(tree(), rows[1]));
  EXPECT_EQ(window->getSceneTree()->getSelectedItem(), rows[1]);
  EXPECT_EQ(PanelsProbe::nodeNameField(window)->getText(), "");
}

// The toolkit cannot paint a text of hundreds of thousands of characters:
// the tree and the field show its start, the scene keeps it whole, and an
// edit of the cut text is refused rather than cutting the name.
TEST_F(Panels, AVeryLongNameIsShownCutAndCannotBeEdited) {
  // 300000 characters and three more make the 300003 of the message below. The "end" is lost when
  // the name is cut, so a cut name could not pass for the whole one.
  const std::string longName = std::string(300000, 'w') + "end";
  osg::ref_ptr<osg::Group> group = named(new osg::Group, longName).get()->asGroup();
  scene->addChild(group.get());
  showScene();
  select(group.get());
  ASSERT_TRUE(catchUp()) << "the window painted the name";
  const FXString cut = FXString(std::string(LONGEST_SHOWN_NAME, 'w').c_str()) + "...";
  EXPECT_EQ(PanelsProbe::nodeNameField(window)->getText(), cut);
  EXPECT_EQ(itemOf(group.get())->getText(), cut + "\tosg::Group");

  // A Return on the untouched cut text is no edit. Were the field's text taken as the name, the
  // scene would lose everything behind the cut.
  pressReturn(PanelsProbe::nodeNameField(window));
  EXPECT_EQ(group->getName(), longName);
  EXPECT_FALSE(window->getDocument()->isModified());
  commit(PanelsProbe::nodeNameField(window), cut + "x");
  EXPECT_EQ(group->getName(), longName);
  EXPECT_FALSE(window->getDocument()->isModified());
  EXPECT_EQ(PanelsProbe::nodeNameField(window)->getText(), cut);
  EXPECT_EQ(Probe::statusBar(window)->getStatusLine()->getNormalText(),
            "A name of 300003 characters is too long to edit here.");
}

// A geometry selected before the window was ever laid out: the table is
// narrower than its row header, and the columns still get a readable width.
TEST(PanelsBeforeLayout, TheVertexColumnsGetAReadableWidth) {
  ViewerWindow* window = new ViewerWindow(testApp());
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  geode->addDrawable(makeGeometry("g", {{-1.23457e-05f, -888888.0f, 3.4e38f}, {1, 2, 3}}).get());
  window->getDocument()->newScene(geode.get());
  // Nothing is on screen to be clicked, so the message is sent directly. The first item is the
  // geode at the top, and its first child is the geometry.
  window->handle(window->getSceneTree(), FXSEL(SEL_SELECTED, ViewerWindow::ID_SCENE_TREE),
                 window->getSceneTree()->getFirstItem()->getFirst());

  FXTable* table = PanelsProbe::vertexTable(window);
  ASSERT_EQ(table->getNumRows(), 2);
  // States the situation under test: with less width than the row header needs, there is nothing
  // to share out among the columns.
  ASSERT_LT(table->getWidth(), table->getRowHeader()->getDefaultWidth());
  EXPECT_EQ(table->getRowHeaderWidth(), table->getRowHeader()->getDefaultWidth());
  const FXint margins = table->getMarginLeft() + table->getMarginRight();
  for (FXint k = 0; k < 3; ++k) {
    // The first vertex was chosen for long texts, such as -1.23457E-05, so a width that holds them
    // is one that can be read.
    const FXString text = table->getItemText(0, k);
    EXPECT_GE(table->getColumnWidth(k), table->getFont()->getTextWidth(text) + margins) << text.text();
  }
  delete window;
  testApp()->flush(true);
}

// At the size the window opens with, a long type name is not cut short and
// the list needs no sideways scrolling; the vertex table shows its last
// column whole, also with the scrollbar that many rows bring.
TEST_F(Panels, AtTheDefaultSizeTypeNamesAndTheZColumnShowWhole) {
  osg::ref_ptr<osg::PositionAttitudeTransform> placed = new osg::PositionAttitudeTransform;
  placed->setName("placed");
  // Moves the geode from the scene to the placed transform, which puts its rows one level deeper,
  // where the indent takes more of the name column.
  scene->removeChild(geode.get());
  scene->addChild(placed.get());
  placed->addChild(geode.get());
  std::vector<osg::Vec3> many;
  // Sixty rows are enough to bring the scrollbar, and the values grow long: the last z is 59 *
  // -98765.4, shown as -5.82716E+06.
  for (int i = 0; i < 60; ++i) many.push_back(osg::Vec3(i * -1234.567f, i * 0.001f, i * -98765.4f));
  osg::ref_ptr<osg::Geometry> geometry = addGeometry("many", many);
  showScene();
  ASSERT_TRUE(catchUp());

  const FXFont* font = tree()->getFont();
  EXPECT_GE(tree()->getHeaderSize(1), font->getTextWidth("osg::PositionAttitudeTransform"));
  // Room for the name together with the indent of two levels.
  EXPECT_GE(tree()->getHeaderSize(0), font->getTextWidth("placed") + 2 * tree()->getIndent());
  EXPECT_LE(tree()->getHeaderSize(0) + tree()->getHeaderSize(1), tree()->getViewportWidth());
  EXPECT_FALSE(tree()->horizontalScrollBar()->shown());

  ASSERT_NO_FATAL_FAILURE(select(geometry.get()));
  ASSERT_TRUE(catchUp());
  ASSERT_EQ(currentPanel(), GEOMETRY);
  ASSERT_TRUE(table()->verticalScrollBar()->shown());
  // Adds the row header and the columns to get the right edge of the last one. It must lie left of
  // the scrollbar, or the Z column would be partly covered.
  FXint right = table()->getRowHeader()->getWidth();
  for (FXint k = 0; k < table()->getNumColumns(); ++k) right += table()->getColumnWidth(k);
  EXPECT_LT(right, table()->getWidth() - table()->verticalScrollBar()->getWidth());
  EXPECT_FALSE(table()->horizontalScrollBar()->shown()) << table()->getContentWidth() << " of " << table()->getWidth();
}
