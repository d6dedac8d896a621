/*
 * Makes edits through the window's own widgets, keys and commands and checks that undo and redo
 * give back the exact state on either side. The fixture builds one named scene with two views, and
 * state() flattens graph, tree rows, vertices and views to a string, so that a whole state is
 * compared at once. The table-driven tests show a fresh scene for each case, take the text, run
 * the edit, and then step back and forth with Ctrl-Z and Ctrl-Y. Between the steps the event loop
 * has to run, since menu texts, enabled states and the title follow the history only in the GUI
 * update.
 */
#include <cstdio>
#include <fxkeys.h>
#include <functional>
#include <map>
#include <osg/Geode>
#include <osg/Group>
#include <osg/LOD>
#include <osg/PositionAttitudeTransform>
#include <osg/Switch>
#include <osgUtil/SceneView>
#include <osgViewer/View>
#include <sstream>

#include "FileContents.h"
#include "ModalResponder.h"
#include "PanelsProbe.h"
#include "SampleScenes.h"
#include "ViewerWindowProbe.h"
#include "ViewportDialogProbe.h"
#include "WidgetGestures.h"
#include "WindowFixture.h"
#include "tarnix/RatioViewport.h"
#include "tree/SceneLabels.h"
#include "tree/SceneTree.h"
#include "panels/ColorConversion.h"
#include "window/ViewportDialog.h"

using namespace FX;

namespace {

typedef ViewerWindowProbe Probe;

// "name(child,child)" for each level, a switch's children marked "-" when
// off; a geode's children are its drawables.
std::string graphText(const osg::Node* node) {
  // The recursion goes by path, so a node with two parents is written out under both. A node
  // without children is its bare name, and a switch with its first child off reads
  // "switch(-off,on)".
  std::string text = displayName(*node);
  const osg::Group* group = node->asGroup();
  if (!group || group->getNumChildren() == 0) return text;
  const osg::Switch* switchNode = dynamic_cast<const osg::Switch*>(node);
  text += "(";
  for (unsigned int i = 0; i < group->getNumChildren(); ++i) {
    if (i) text += ",";
    if (switchNode && !switchNode->getValue(i)) text += "-";
    text += graphText(group->getChild(i));
  }
  return text + ")";
}

// The same from the tree's Name column, without the primitive sets, which
// the graph text leaves out, and without switch values, which no row shows.
std::string treeText(const FXFoldingList* tree, const FXFoldingItem* item) {
  // An item's text holds the name, a tab and the class; the part before the tab is the name that
  // graphText writes.
  std::string text = tree->getItemText(item).before('\t').text();
  // An item's data is an untyped pointer, so it is cast to osg::Object before dynamic_cast can ask
  // for its class. A geometry whose rows are all primitive sets ends up with no children here and
  // is written as a bare name, as in the graph text.
  std::string children;
  for (const FXFoldingItem* child = item->getFirst(); child; child = child->getNext())
    if (!dynamic_cast<const osg::PrimitiveSet*>(static_cast<const osg::Object*>(child->getData())))
      children += (children.empty() ? "" : ",") + treeText(tree, child);
  return children.empty() ? text : text + "(" + children + ")";
}

// Every hyphen goes, not only the switch marks: "switch(-off,on)" becomes "switch(off,on)". The
// names in a scene compared this way must therefore have no hyphen, or the tree's text, which is
// not stripped, would differ.
std::string withoutSwitchValues(std::string text) {
  for (size_t at = text.find("-"); at != std::string::npos; at = text.find("-")) text.erase(at, 1);
  return text;
}

std::string vec4Text(const osg::Vec4& v) {
  char text[96];
  // Nine significant digits are enough to tell any two different floats apart, so a colour
  // restored only roughly shows up as a difference.
  std::snprintf(text, sizeof(text), "(%.9g %.9g %.9g %.9g)", v.r(), v.g(), v.b(), v.a());
  return text;
}

}

// A scene with a place for every kind of reparenting:
//   scene(geodeA(geomA,geomB),geodeB(geomC),switch(-off,on),groupC(groupD),
//         shelf(shared(inner)),rack(shared(inner)))
class Undo : public WindowFixture {
protected:
  // Finds an object by the name it was built with, also after a rename: objects["geodeA"] is the
  // same node once it is called "hull". The references keep nodes alive that an edit takes out of
  // the graph, so comparing addresses stays valid.
  std::map<std::string, osg::ref_ptr<osg::Object>> objects;

  void SetUp() override {
    // The base class comes first, because showScene already works with the window.
    WindowFixture::SetUp();
    showScene();
  }

  // The scene, as a load shows it, in two views, "Main" and "second", with
  // an empty history.
  void showScene() {
    // Forgets the objects of the previous case; named() fills the map again for the new scene.
    objects.clear();
    while (canvas()->getNumViews() > 1) window->removeView(1);
    // An earlier case may have left this view with another name, as rearrangeViews does with
    // "Overview". Setting it back gives each case the same start.
    view(0)->setName("Main");
    window->createView("second", false, 0.5, 0.5, 0.5, 0.5);
    renderSomeFrames();  // every view gets its scene view and light
    osg::ref_ptr<osg::Group> scene = named(new osg::Group, "scene");
    osg::Geode* geodeA = named(new osg::Geode, "geodeA");
    // Values that six digits do not hold, so that a restored value shows
    // whether it came from the text or from the history.
    geodeA->addDrawable(named(makeGeometry("geomA", {{0.1234567f, 1, 2}, {3, 4.0000001f, 5}, {6, 7, 8.7654321f}}).get(),
                              "geomA"));
    geodeA->addDrawable(named(makeGeometry("geomB", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}).get(), "geomB"));
    osg::Geode* geodeB = named(new osg::Geode, "geodeB");
    geodeB->addDrawable(named(makeGeometry("geomC", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}).get(), "geomC"));
    osg::Switch* switchNode = named(new osg::Switch, "switch");
    switchNode->addChild(named(new osg::Group, "off"), false);
    switchNode->addChild(named(new osg::Group, "on"), true);
    osg::Group* groupC = named(new osg::Group, "groupC");
    groupC->addChild(named(new osg::Group, "groupD"));
    osg::Group* shared = named(new osg::Group, "shared");
    shared->addChild(named(new osg::Group, "inner"));
    osg::Group* shelf = named(new osg::Group, "shelf");
    osg::Group* rack = named(new osg::Group, "rack");
    // One node below two parents gives two rows for "shared" and two for "inner". The shelf is
    // added to the scene before the rack, so itemOf(name, 0) is the row below the shelf and
    // itemOf(name, 1) the one below the rack.
    shelf->addChild(shared);
    rack->addChild(shared);
    for (osg::Node* child : std::vector<osg::Node*>{geodeA, geodeB, switchNode, groupC, shelf, rack})
      scene->addChild(child);
    // Comes after the changes to the views, so that the tests can count the steps of their own
    // edit from zero.
    window->getDocument()->newScene(scene.get());
    // A failed assertion leaves only this function. Callers that must not go on wrap the call in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(catchUp());
  }

  // Returns the pointer with its own type, so that a node can be created, named and registered in
  // one expression. The map's reference is what keeps it alive until a parent takes it. A second
  // object of the same name replaces the first in the map.
  template <class T>
  T* named(T* object, const std::string& name) {
    object->setName(name);
    objects[name] = object;
    return object;
  }

  ViewerFoldingList* tree() const { return window->getSceneTree(); }
  osg::Group* group(const std::string& name) { return objects.at(name)->asNode()->asGroup(); }
  osgViewer::View* view(unsigned int i) const { return canvas()->getView(i); }

  // The n-th item showing the named object, in tree order.
  FXFoldingItem* itemOf(const std::string& name, int n = 0) {
    // getBelow() also visits the rows of collapsed items. The counter goes down only on a match,
    // since && stops before it otherwise: with n = 1 the first match lowers it to 0 and the second
    // is returned. Rows are matched by the address of their object, not by their text.
    for (FXFoldingItem* item = tree()->getFirstItem(); item; item = item->getBelow())
      if (item->getData() == objects.at(name).get() && n-- == 0) return item;
    ADD_FAILURE() << "no item of " << name;
    return NULL;
  }

  // Select an item as a click does: the tree selects it and tells the window.
  void select(FXFoldingItem* item) {
    // Only selectItem notifies the window. The old selection is dropped and the current item is
    // set silently, so the window hears of one change.
    tree()->killSelection(FALSE);
    tree()->selectItem(item, TRUE);
    tree()->setCurrentItem(item, FALSE);
    ASSERT_EQ(window->getSceneTree()->getSelectedItem(), item);
  }

  // Drop the item on the target as the tree's drop handler does.
  void drop(FXFoldingItem* item, FXFoldingItem* target) {
    // The probe moves whatever row is selected and is told only the target, so the item has to be
    // selected first.
    select(item);
    Probe::reparentSelection(window, target);
  }

  // What an edit can change: the graph with its switch values, the tree,
  // the vertices of geomA, the views with their names, rectangles and
  // colours.
  std::string state() {
    // Primitive sets are not part of this text, since both graphText and treeText leave them out.
    // A test that removes one has to count rows as well.
    std::string text = graphText(window->getDocument()->getRoot()) + "\n";
    text += treeText(tree(), tree()->getFirstItem()) + "\n";
    // The geometry is looked up in the map and not in the graph, so its vertices are found
    // wherever a move has put it. Nine digits keep 0.1234567 apart from 0.123457, which is what
    // six digits make of it.
    for (const osg::Vec3& v : *static_cast<osg::Vec3Array*>(static_cast<osg::Geometry*>(objects["geomA"].get())->getVertexArray())) {
      char vertex[64];
      std::snprintf(vertex, sizeof(vertex), "%.9g %.9g %.9g;", v.x(), v.y(), v.z());
      text += vertex;
    }
    text += "\n";
    for (unsigned int i = 0; i < canvas()->getNumViews(); ++i) {
      const osg::Viewport* viewport = view(i)->getCamera()->getViewport();
      char rect[96];
      std::snprintf(rect, sizeof(rect), " [%g %g %g %g]", viewport->x(), viewport->y(), viewport->width(),
                    viewport->height());
      text += view(i)->getName() + rect + vec4Text(view(i)->getCamera()->getClearColor());
      osgUtil::SceneView* sceneView = canvas()->getSceneView(view(i));
      // The ambient colour can be read only once a view has a scene view with a light. showScene
      // renders some frames beforehand, so that this part does not appear merely because time has
      // passed.
      if (sceneView && sceneView->getLight()) text += vec4Text(sceneView->getLight()->getAmbient());
      text += "\n";
    }
    return text;
  }

  void expectTreeMirrorsGraph() {
    // The tree shows no switch values, so the marks are taken out of the graph's text before the
    // two are compared. Whatever the edit did, some row must be selected afterwards, both for the
    // scene tree and for the list widget.
    EXPECT_EQ(treeText(tree(), tree()->getFirstItem()), withoutSwitchValues(graphText(window->getDocument()->getRoot())));
    ASSERT_NE(window->getSceneTree()->getSelectedItem(), nullptr);
    EXPECT_TRUE(tree()->isItemSelected(window->getSceneTree()->getSelectedItem()));
  }

  // Ctrl and a key, to the main window as the toolkit delivers it when the
  // focus widget leaves the key alone. The menu commands follow the history
  // in the GUI update of an idle event loop, as between a user's keys.
  void pressCtrl(FXuint key, FXuint more = 0) {
    EXPECT_TRUE(catchUp());
    // Value-initialised, so that the fields not set below are zero and not leftovers from the
    // stack.
    FXEvent event = FXEvent();
    event.type = SEL_KEYPRESS;
    event.code = key;
    // The extra bits are further modifiers: SHIFTMASK together with KEY_Z makes Ctrl-Shift-Z.
    event.state = CONTROLMASK | more;
    window->handle(window, FXSEL(SEL_KEYPRESS, 0), &event);
    event.type = SEL_KEYRELEASE;
    window->handle(window, FXSEL(SEL_KEYRELEASE, 0), &event);
  }

  // Counts the menu's entries from 0; the tests read Undo at 0 and Redo at 1. The index must lie
  // within the menu, as the walk does not check for its end. An entry that is not a command gives
  // null.
  FXMenuCommand* editCommand(int index) {
    FXWindow* item = Probe::editMenu(window)->getFirst();
    for (int i = 0; i < index; ++i) item = item->getNext();
    return dynamic_cast<FXMenuCommand*>(item);
  }

  // The viewer gives the focus to the view under the pointer: click it.
  void pointAt(osgViewer::View* target) {
    const osg::Viewport* viewport = target->getCamera()->getViewport();
    const FXint x = static_cast<FXint>(viewport->x() + viewport->width() / 2);
    // A viewport counts y upwards from the bottom edge, a widget downwards from the top. With a
    // canvas 400 high and a viewport at y 200 of height 200, the middle is 300 from below and so
    // 100 from above.
    const FXint y = canvas()->getHeight() - static_cast<FXint>(viewport->y() + viewport->height() / 2);
    mouse(SEL_LEFTBUTTONPRESS, x, y);
    mouse(SEL_LEFTBUTTONRELEASE, x, y);
    // The viewer handles the click in a later turn of the event loop, so the focus has to be
    // waited for.
    ASSERT_TRUE(runUntil("the clicked view to take the focus", [&] { return canvas()->getViewWithFocus() == target; }));
  }

  void pickColour(FXSelector command, FXColor colour) {
    // The responder has to exist before the command is sent, because the dialog is modal and
    // handle() does not return until it is closed. A window of another class is left alone, and
    // the count of answers below then shows that the colour dialog never came.
    ModalResponder responder([=](FXTopWindow* top) {
      FXColorDialog* dialog = dynamic_cast<FXColorDialog*>(top);
      if (!dialog) return;
      dialog->setRGBA(colour);
      dialog->handle(dialog, FXSEL(SEL_COMMAND, FXDialogBox::ID_ACCEPT), NULL);
    });
    window->handle(window, FXSEL(SEL_COMMAND, command), NULL);
    EXPECT_EQ(responder.answered(), 1u);
  }

  // In the viewport manager: remove the second view, rename the first, add
  // one, and accept.
  void rearrangeViews() {
    ModalResponder responder([](FXTopWindow* top) {
      ViewportDialog* dialog = dynamic_cast<ViewportDialog*>(top);
      if (!dialog) return;
      ViewportDialogProbe::viewportList(dialog)->selectItem(1, TRUE);
      dialog->handle(dialog, FXSEL(SEL_COMMAND, ViewportDialog::ID_REMOVE_VIEWPORT), NULL);
      FXTextField* name = ViewportDialogProbe::nameField(dialog);
      // setText sends no message by itself, so the dialog is told of the new name explicitly, with
      // the field as the sender, as if the user had typed it.
      name->setText("Overview");
      dialog->handle(name, FXSEL(SEL_COMMAND, ViewportDialog::ID_VIEWPORT_NAME), NULL);
      dialog->handle(dialog, FXSEL(SEL_COMMAND, ViewportDialog::ID_ADD_VIEWPORT), NULL);
      // Ends the modal loop, which lets the window's handle() below return. One view is removed
      // and one added, so there are two again; names, rectangles and colours have to show the
      // difference.
      dialog->handle(dialog, FXSEL(SEL_COMMAND, ViewportDialog::ID_APPLY_AND_CLOSE), NULL);
    });
    window->handle(window, FXSEL(SEL_COMMAND, ViewerWindow::ID_MANAGE_VIEWPORTS), NULL);
    EXPECT_EQ(responder.answered(), 1u);
  }
};

TEST_F(Undo, EveryEditIsOneStepThatUndoAndRedoTakeBackAndForth) {
  struct Case {
    const char* what;
    const char* step;        // the name of the step in the Edit menu
    // Edits of the views are steps in the history too, but they leave the document unmodified.
    bool changesDocument;
    // Looks its rows up when it runs. Each case gets a new scene and new items, so a pointer taken
    // while the table is built would be stale.
    std::function<void()> edit;
  };
  const std::vector<Case> cases = {
    {"a rename", "Rename", true,
     [&] {
       select(itemOf("geodeA"));
       FXTextField* field = PanelsProbe::nodeNameField(window);
       field->setText("hull", FALSE);
       pressReturn(field);
     }},
    {"a vertex range, untouched cells read back from six digits", "Vertex Edit", true,
     [&] {
       select(itemOf("geomA"));
       FXTable* table = PanelsProbe::vertexTable(window);
       // Only this cell changes, but the range below covers all nine. The other eight are
       // therefore read back from their text, and the undo must still restore the exact floats.
       table->setItemText(1, 1, "40");
       FXTableRange range;
       range.fm.row = 0;
       range.fm.col = 0;
       range.to.row = 2;
       range.to.col = 2;
       PanelsProbe::panels(window)->handle(table, FXSEL(SEL_REPLACED, PropertyPanels::ID_VERTEX_TABLE), &range);
       // The panel applies the vertices in a chore after the message. Reading the state before it
       // has run would show the old vertices.
       EXPECT_TRUE(runUntil("the vertex chore", [&] { return !testApp()->hasChore(PanelsProbe::panels(window), PropertyPanels::ID_APPLY_VERTICES); }));
     }},
    {"a geometry onto another geode", "Move", true, [&] { drop(itemOf("geomA"), itemOf("geodeB")); }},
    {"a geometry to the end of its own geode", "Move", true, [&] { drop(itemOf("geomA"), itemOf("geodeA")); }},
    {"a switched-off child out of its switch", "Move", true, [&] { drop(itemOf("off"), itemOf("groupD")); }},
    {"a node into a switch", "Move", true, [&] { drop(itemOf("groupD"), itemOf("switch")); }},
    {"a child of a node shown twice", "Move", true, [&] { drop(itemOf("inner", 1), itemOf("groupC")); }},
    {"a node shown twice, from one of its parents", "Move", true, [&] { drop(itemOf("shared", 1), itemOf("groupD")); }},
    {"the top item onto a group inside", "Move", true, [&] { drop(itemOf("scene"), itemOf("groupD")); }},
    {"the top item onto a node shown twice", "Move", true, [&] { drop(itemOf("scene"), itemOf("shared", 1)); }},
    {"a view dragged out", "Create Viewport", false,
     [&] {
       window->handle(window, FXSEL(SEL_COMMAND, ViewerWindow::ID_CREATE_VIEWPORT), NULL);
       mouse(SEL_LEFTBUTTONPRESS, 10, 10);
       mouse(SEL_LEFTBUTTONRELEASE, 60, 50);
     }},
    {"an Apply of the viewport manager", "Manage Viewports", false, [&] { rearrangeViews(); }},
    {"a background colour", "Background Color", false,
     [&] {
       // The colour commands name no view, so the second view is given the focus first by a click.
       pointAt(view(1));
       pickColour(ViewerWindow::ID_BACKGROUND_COLOR, FXRGBA(255, 0, 0, 255));
     }},
    {"an ambient colour", "Ambient Light Color", false,
     [&] {
       pointAt(view(1));
       pickColour(ViewerWindow::ID_AMBIENT_COLOR, FXRGBA(0, 255, 0, 255));
     }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(showScene());
    const std::string before = state();
    c.edit();
    const std::string after = state();
    // Without a visible change the comparisons after undo and redo would pass even if neither did
    // anything.
    ASSERT_NE(after, before) << "the edit changed nothing";
    expectTreeMirrorsGraph();
    EXPECT_EQ(window->getDocument()->isModified(), c.changesDocument);
    EXPECT_EQ(window->getDocument()->getHistory().undoCount(), 1);
    // Runs the GUI update, in which the commands take their text and enabled state from the
    // history.
    testApp()->forceRefresh();
    EXPECT_EQ(editCommand(0)->getText(), FXString("Undo ") + c.step);
    EXPECT_TRUE(editCommand(0)->isEnabled());
    // Nothing has been undone yet, so there is nothing to redo.
    EXPECT_FALSE(editCommand(1)->isEnabled());

    pressCtrl(KEY_z);
    EXPECT_EQ(state(), before);
    expectTreeMirrorsGraph();
    EXPECT_FALSE(window->getDocument()->isModified());
    testApp()->forceRefresh();
    EXPECT_EQ(editCommand(1)->getText(), FXString("Redo ") + c.step);
    EXPECT_FALSE(editCommand(0)->isEnabled());

    pressCtrl(KEY_y);
    EXPECT_EQ(state(), after);
    expectTreeMirrorsGraph();
    EXPECT_EQ(window->getDocument()->isModified(), c.changesDocument);

    // After the Ctrl-Y there is no step left to redo, so one is undone again before the second
    // shortcut is tried.
    pressCtrl(KEY_z);
    pressCtrl(KEY_Z, SHIFTMASK);  // the other key of Redo
    EXPECT_EQ(state(), after);
  }
}

// The name goes from "geodeA" to "first", which is saved, and on to "second". One undo reaches the
// saved state and clears the mark; another goes behind it and sets the mark again, because the
// file now holds a later name than the scene. A redo brings back "first" and a clean document.
TEST_F(Undo, UndoingBackToTheSavedStateClearsTheMarkAndLoadingForgetsTheHistory) {
  const std::string path = testHome() + "/undo-saved.osg";
  select(itemOf("geodeA"));
  FXTextField* field = PanelsProbe::nodeNameField(window);
  field->setText("first", FALSE);
  pressReturn(field);
  ASSERT_TRUE(window->saveScene(path.c_str()));
  field->setText("second", FALSE);
  pressReturn(field);
  testApp()->forceRefresh();
  EXPECT_EQ(window->getTitle().right(1), "*");

  pressCtrl(KEY_z);
  EXPECT_EQ(objects["geodeA"]->getName(), "first");
  testApp()->forceRefresh();
  EXPECT_FALSE(window->getDocument()->isModified());
  EXPECT_NE(window->getTitle().right(1), "*");
  pressCtrl(KEY_z);
  EXPECT_EQ(objects["geodeA"]->getName(), "geodeA");
  EXPECT_TRUE(window->getDocument()->isModified()) << "before the saved state";
  pressCtrl(KEY_y);
  EXPECT_FALSE(window->getDocument()->isModified());

  // A new edit after an undo: the redo step is gone.
  pressCtrl(KEY_z);
  field->setText("third", FALSE);
  pressReturn(field);
  EXPECT_FALSE(window->getDocument()->getHistory().canRedo());
  // With the redo step gone the key has no effect, and the name stays "third".
  pressCtrl(KEY_y);
  EXPECT_EQ(objects["geodeA"]->getName(), "third");

  ASSERT_TRUE(window->loadScene(path.c_str()));
  EXPECT_FALSE(window->getDocument()->getHistory().canUndo());
  EXPECT_FALSE(window->getDocument()->getHistory().canRedo());
  EXPECT_FALSE(window->getDocument()->isModified());
  testApp()->forceRefresh();
  EXPECT_FALSE(editCommand(0)->isEnabled());
  // With no step to name, the entry falls back to the bare word.
  EXPECT_EQ(editCommand(0)->getText(), "Undo");
}

TEST_F(Undo, UndoKeepsWhatWasOpenedOrClosedAndSelectsTheMovedRow) {
  // The user closed geodeB and opened geomA; then a move that rebuilds the
  // tree (its old parent is shown twice) is undone.
  tree()->collapseTree(itemOf("geodeB"), FALSE);
  // Both rows now differ from how a new tree starts, with geodes open and geometries closed. A
  // rebuild that forgot the user's choice would show in the checks below.
  tree()->expandTree(itemOf("geomA"), FALSE);
  drop(itemOf("inner", 1), itemOf("groupC"));
  EXPECT_FALSE(itemOf("geodeB")->isExpanded());
  EXPECT_TRUE(itemOf("geomA")->isExpanded());
  // Moves the selection elsewhere, so that finding "inner" selected afterwards is the work of the
  // undo and not a leftover of the drop.
  select(itemOf("geodeA"));

  pressCtrl(KEY_z);
  EXPECT_FALSE(itemOf("geodeB")->isExpanded());
  EXPECT_TRUE(itemOf("geomA")->isExpanded());
  FXFoldingItem* selected = window->getSceneTree()->getSelectedItem();
  ASSERT_NE(selected, nullptr);
  EXPECT_EQ(selected->getData(), objects["inner"].get());
  EXPECT_EQ(selected->getParent()->getData(), objects["shared"].get());
  EXPECT_EQ(PanelsProbe::nodeNameField(window)->getText(), "inner");

  // A vertex edit undone while another row is selected: the geometry's row
  // is selected and its panel shows the exact values again.
  select(itemOf("geomB"));
  // Changing the text alone does not tell the panel, so the message with the range of this one
  // cell is sent by hand below.
  PanelsProbe::vertexTable(window)->setItemText(0, 0, "9");
  FXTableRange range;
  range.fm.row = range.to.row = 0;
  range.fm.col = range.to.col = 0;
  PanelsProbe::panels(window)->handle(PanelsProbe::vertexTable(window), FXSEL(SEL_REPLACED, PropertyPanels::ID_VERTEX_TABLE), &range);
  ASSERT_TRUE(runUntil("the vertex chore", [&] { return !testApp()->hasChore(PanelsProbe::panels(window), PropertyPanels::ID_APPLY_VERTICES); }));
  select(itemOf("geodeA"));
  pressCtrl(KEY_z);
  EXPECT_EQ(window->getSceneTree()->getSelectedItem(), itemOf("geomB"));
  EXPECT_EQ(PanelsProbe::propertySwitcher(window)->getCurrent(), 3);
  EXPECT_EQ(PanelsProbe::vertexTable(window)->getItemText(0, 0), "0");
}

TEST_F(Undo, CtrlZInANameBeingTypedTakesBackTheTypingOnly) {
  select(itemOf("geodeA"));
  FXTextField* field = PanelsProbe::nodeNameField(window);
  field->setText("hull", FALSE);
  pressReturn(field);
  EXPECT_TRUE(catchUp());   // Return gave the keys back; the user clicks into the field again
  field->setFocus();
  // The text is set without a notification and without Return, so the node is still called "hull"
  // and no step is added.
  field->setText("half-typed", FALSE);
  // The key goes to the window and not to the field, so the window itself has to put unfinished
  // typing before its own history. The field falls back to "hull", and the rename stays as the one
  // step.
  pressCtrl(KEY_z);
  EXPECT_EQ(field->getText(), "hull");
  EXPECT_EQ(objects["geodeA"]->getName(), "hull");
  EXPECT_EQ(window->getDocument()->getHistory().undoCount(), 1);
  pressCtrl(KEY_z);  // nothing typed now: the rename is undone
  EXPECT_EQ(objects["geodeA"]->getName(), "geodeA");
  EXPECT_EQ(field->getText(), "geodeA");
}

// Delete, duplicate, group and import, each given as the user gives it (a
// key on the tree, a menu key, a command): the tree mirrors the graph after
// the edit, its undo and its redo, the row that makes sense is selected, and
// undo and redo give back each state whole. A node shown twice is edited
// below the parent of the row the user selected.
TEST_F(Undo, StructureEditsKeepTheTreeInStepAndSelectTheNextSensibleRow) {
  // Only the file matters later. The import reads a new object from it, which the map does not
  // know, so the import case recognises its row by name and not with itemOf.
  const std::string imported = writeScene(*named(new osg::Group, "imported"), testHome(), "imported.osg");
  ASSERT_FALSE(imported.empty());
  const auto command = [&](FXSelector id) { window->handle(window, FXSEL(SEL_COMMAND, id), NULL); };
  // Goes to the tree widget and not to the window, unlike the Delete command that other cases
  // send. Both ways have to end in the same kind of step.
  const auto deleteKey = [&] {
    FXEvent event = FXEvent();
    event.type = SEL_KEYPRESS;
    event.code = KEY_Delete;
    tree()->handle(tree(), FXSEL(SEL_KEYPRESS, 0), &event);
  };
  const auto rowName = [&](const FXFoldingItem* row) { return std::string(tree()->getItemText(row).before('\t').text()); };
  // Counts the rows of primitive sets too. Deleting the set of geomC leaves state() as it was and
  // shows only in this number.
  const auto rows = [&] {
    int count = 0;
    for (FXFoldingItem* item = tree()->getFirstItem(); item; item = item->getBelow()) ++count;
    return count;
  };
  struct Case {
    const char* what;
    const char* step;
    std::function<void()> edit;
    // Called after the edit, so the itemOf calls inside it find the rows of the tree as it is by
    // then.
    std::function<bool(const FXFoldingItem*)> selectedAfter;   // the row the edit selects
  };
  const std::vector<Case> cases = {
      {"Delete on a drawable's row: the next drawable takes its place", "Delete",
       [&] { select(itemOf("geomA")); deleteKey(); },
       [&](const FXFoldingItem* row) { return row == itemOf("geomB"); }},
      {"the last child of a switch: the child before it", "Delete",
       [&] { select(itemOf("on")); command(ViewerWindow::ID_DELETE); },
       [&](const FXFoldingItem* row) { return row == itemOf("off"); }},
      {"a node shown twice, below its second parent: that parent", "Delete",
       [&] { select(itemOf("shared", 1)); deleteKey(); },
       [&](const FXFoldingItem* row) { return row == itemOf("rack"); }},
      {"a primitive set: its geometry", "Delete",
       [&] { window->getSceneTree()->selectRow(itemOf("geomC")->getFirst()); command(ViewerWindow::ID_DELETE); },
       [&](const FXFoldingItem* row) { return row == itemOf("geomC"); }},
      {"Ctrl-D on a geode: the copy, right after it", "Duplicate",
       [&] { select(itemOf("geodeB")); pressCtrl(KEY_d); },
       [&](const FXFoldingItem* row) {
         // The copy has the same name as the original, so it is told apart by its place right
         // after it and by its different address.
         return row->getPrev() == itemOf("geodeB") && rowName(row) == "geodeB" && row->getData() != objects["geodeB"].get();
       }},
      {"Ctrl-G on a node: the new group holding it", "Group",
       [&] { select(itemOf("groupC")); pressCtrl(KEY_g); },
       [&](const FXFoldingItem* row) { return row->getFirst() == itemOf("groupC") && row->getParent() == itemOf("scene"); }},
      {"a transform above a child of a node shown twice, from its second row", "Add Transform",
       [&] { select(itemOf("inner", 1)); command(ViewerWindow::ID_ADD_TRANSFORM); },
       [&](const FXFoldingItem* row) {
         // The new transform is shown below both rows of "shared". The one below the second must
         // be selected, as the edit started from there, and having no name it reads "<anonymous>".
         return row->getParent() == itemOf("shared", 1) && rowName(row) == "<anonymous>" &&
                dynamic_cast<osg::PositionAttitudeTransform*>(static_cast<osg::Object*>(row->getData()));
       }},
      {"the top row grouped: the new top row", "Group",
       [&] { select(itemOf("scene")); pressCtrl(KEY_g); },
       [&](const FXFoldingItem* row) { return row == tree()->getFirstItem() && row->getFirst() == itemOf("scene"); }},
      {"an import into a switch: the imported scene", "Import",
       [&] {
         select(itemOf("switch"));
         // Has to be in place before the command, which opens the file dialog and waits for it to
         // close.
         ModalResponder responder([&](FXTopWindow* top) {
           FXFileDialog* dialog = dynamic_cast<FXFileDialog*>(top);
           if (!dialog) return;
           dialog->setFilename(imported.c_str());
           dialog->handle(dialog, FXSEL(SEL_COMMAND, FXDialogBox::ID_ACCEPT), NULL);
         });
         command(ViewerWindow::ID_IMPORT);
         EXPECT_EQ(responder.answered(), 1u);
       },
       [&](const FXFoldingItem* row) { return row->getParent() == itemOf("switch") && rowName(row) == "imported"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(showScene());
    const std::string before = state();
    const int rowsBefore = rows();
    c.edit();
    const std::string after = state();
    const int rowsAfter = rows();
    // Either sign of a change will do, because a primitive set shows only in the number of rows.
    EXPECT_TRUE(after != before || rowsAfter != rowsBefore) << "the edit changed nothing";
    expectTreeMirrorsGraph();
    EXPECT_TRUE(c.selectedAfter(window->getSceneTree()->getSelectedItem()))
        << "selected: " << rowName(window->getSceneTree()->getSelectedItem());
    EXPECT_EQ(window->getDocument()->getHistory().undoCount(), 1);
    EXPECT_TRUE(window->getDocument()->isModified());
    testApp()->forceRefresh();
    EXPECT_EQ(editCommand(0)->getText(), FXString("Undo ") + c.step);

    pressCtrl(KEY_z);
    EXPECT_EQ(state(), before);
    EXPECT_EQ(rows(), rowsBefore);
    expectTreeMirrorsGraph();
    EXPECT_FALSE(window->getDocument()->isModified());
    pressCtrl(KEY_y);
    EXPECT_EQ(state(), after);
    EXPECT_EQ(rows(), rowsAfter);
    expectTreeMirrorsGraph();
  }
}

// A LOD's ranges and a switch's values belong to their children through the
// edits of the tree: each edit leaves one range per child of the LOD, each
// child with its own, and its undo gives back the file that was saved, with
// no change mark in the title, which is then true.
TEST_F(Undo, TreeEditsKeepALodsRangesAndASwitchsValuesWithTheirChildren) {
  // These nodes serve only to write the file. The tests below work on what the window loads from
  // it, which are other objects, so rows are looked up by node name and not through the map.
  osg::ref_ptr<osg::Group> scene = named(new osg::Group, "scene");
  osg::ref_ptr<osg::LOD> lod = named(new osg::LOD, "lod");
  lod->addChild(named(new osg::Group, "near"), 0, 50);
  lod->addChild(named(new osg::Group, "far"), 50, 1e6);
  osg::ref_ptr<osg::Switch> switchNode = named(new osg::Switch, "switch");
  switchNode->addChild(named(new osg::Group, "off"), false);
  switchNode->addChild(named(new osg::Group, "on"), true);
  scene->addChild(lod.get());
  scene->addChild(switchNode.get());
  const std::string opened = writeScene(*scene, testHome(), "lod.osgt");
  ASSERT_FALSE(opened.empty());
  const std::string saved = testHome() + "/lod-saved.osgt", undone = testHome() + "/lod-undone.osgt";

  // Returns the first match from the top. After a duplicate two rows are called "near", and this
  // gives the upper one.
  const auto rowOf = [&](const std::string& name) -> FXFoldingItem* {
    for (FXFoldingItem* item = tree()->getFirstItem(); item; item = item->getBelow())
      if (static_cast<osg::Object*>(item->getData())->getName() == name) return item;
    ADD_FAILURE() << "no row of " << name;
    return NULL;
  };
  const auto nodeOf = [&](const std::string& name) { return static_cast<osg::Object*>(rowOf(name)->getData())->asNode(); };
  const auto dropOn = [&](const std::string& name, const std::string& target) {
    select(rowOf(name));
    Probe::reparentSelection(window, rowOf(target));
  };
  // Each child of the LOD with its range and of the switch with its value.
  const auto values = [&] {
    // Numbers are written with the stream's default six digits, which turns the far limit 1000000
    // into "1e+06". A child without a range would show as -1--1, and the count is checked on each
    // call as well.
    std::ostringstream text;
    osg::LOD* loaded = dynamic_cast<osg::LOD*>(nodeOf("lod"));
    for (unsigned int i = 0; i < loaded->getNumChildren(); ++i)
      text << loaded->getChild(i)->getName() << " " << (i < loaded->getNumRanges() ? loaded->getMinRange(i) : -1) << "-"
           << (i < loaded->getNumRanges() ? loaded->getMaxRange(i) : -1) << "; ";
    EXPECT_EQ(loaded->getNumRanges(), loaded->getNumChildren());
    osg::Switch* switched = dynamic_cast<osg::Switch*>(nodeOf("switch"));
    for (unsigned int i = 0; i < switched->getNumChildren(); ++i)
      text << switched->getChild(i)->getName() << (switched->getValue(i) ? " on; " : " off; ");
    return text.str();
  };
  struct Case {
    const char* what;
    std::function<void()> edit;
    const char* valuesAfter;
  };
  // The new group and the new transform have no name, so their entries begin with the bare space
  // before the range. After the delete, "far" keeps 50-1e+06 and does not slide into the range of
  // the removed child. A child dropped on its own parent goes to the end and takes its range or
  // value along.
  const std::vector<Case> cases = {
      {"Ctrl-G on the near level", [&] { select(rowOf("near")); pressCtrl(KEY_g); },
       " 0-50; far 50-1e+06; off off; on on; "},
      {"a transform above the far level",
       [&] { select(rowOf("far")); window->handle(window, FXSEL(SEL_COMMAND, ViewerWindow::ID_ADD_TRANSFORM), NULL); },
       "near 0-50;  50-1e+06; off off; on on; "},
      {"Ctrl-D on the near level", [&] { select(rowOf("near")); pressCtrl(KEY_d); },
       "near 0-50; near 0-50; far 50-1e+06; off off; on on; "},
      {"Delete on the near level",
       [&] { select(rowOf("near")); window->handle(window, FXSEL(SEL_COMMAND, ViewerWindow::ID_DELETE), NULL); },
       "far 50-1e+06; off off; on on; "},
      {"the near level dropped on its own LOD", [&] { dropOn("near", "lod"); },
       "far 50-1e+06; near 0-50; off off; on on; "},
      {"a child switched off dropped on its own switch", [&] { dropOn("off", "switch"); },
       "near 0-50; far 50-1e+06; on on; off off; "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(window->loadScene(opened.c_str()));
    // Saves the loaded scene before the edit, so the later comparison is between two files written
    // by the same window. It also makes the unedited scene the saved state, to which the undo must
    // return.
    ASSERT_TRUE(window->saveScene(saved.c_str()));
    const std::string before = values();
    c.edit();
    EXPECT_EQ(values(), c.valuesAfter);
    testApp()->forceRefresh();
    EXPECT_EQ(window->getTitle().right(1), "*");

    pressCtrl(KEY_z);
    EXPECT_EQ(values(), before);
    testApp()->forceRefresh();
    EXPECT_NE(window->getTitle().right(1), "*");
    ASSERT_TRUE(window->saveScene(undone.c_str()));
    // Comparing inside EXPECT_TRUE keeps the text of two whole files out of the failure message.
    EXPECT_TRUE(contents(undone) == contents(saved)) << "the undone edit saves another scene than the one saved before it";
  }
}

// An edit that does not apply to the selected row is disabled in the Edit
// menu, and a key that asks for it all the same changes nothing, leaves no
// step and says why. The Delete key typed into a text field edits the text.
TEST_F(Undo, EditsThatDoNotApplyAreDisabledAndRefused) {
  const auto statusText = [&] { return std::string(Probe::statusBar(window)->getStatusLine()->getNormalText().text()); };
  // Finds the entry by its command and not by its position, which editCommand uses. Gives null
  // when no entry sends that command.
  const auto menuCommand = [&](FXSelector id) -> FXMenuCommand* {
    for (FXWindow* item = Probe::editMenu(window)->getFirst(); item; item = item->getNext())
      if (item->getSelector() == id) return dynamic_cast<FXMenuCommand*>(item);
    return NULL;
  };
  struct Case {
    const char* what;
    // A function and not a pointer, because the scene is shown anew for each case and the row
    // exists only after that.
    std::function<FXFoldingItem*()> row;
    FXSelector id;
  };
  const std::vector<Case> cases = {
      {"deleting the top row", [&] { return itemOf("scene"); }, ViewerWindow::ID_DELETE},
      {"duplicating the top row", [&] { return itemOf("scene"); }, ViewerWindow::ID_DUPLICATE},
      {"duplicating a primitive set", [&] { return itemOf("geomA")->getFirst(); }, ViewerWindow::ID_DUPLICATE},
      {"grouping a drawable", [&] { return itemOf("geomA"); }, ViewerWindow::ID_GROUP},
      {"a transform above a primitive set", [&] { return itemOf("geomA")->getFirst(); }, ViewerWindow::ID_ADD_TRANSFORM},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(showScene());
    window->getSceneTree()->selectRow(c.row());
    testApp()->forceRefresh();
    ASSERT_NE(menuCommand(c.id), nullptr);
    EXPECT_FALSE(menuCommand(c.id)->isEnabled());
    const std::string before = state();
    const std::string statusBefore = statusText();
    // Sent straight to the window, past the disabled entry, so the command's handler has to refuse
    // by itself.
    window->handle(window, FXSEL(SEL_COMMAND, c.id), NULL);
    EXPECT_EQ(state(), before);
    EXPECT_FALSE(window->getDocument()->getHistory().canUndo());
    EXPECT_FALSE(window->getDocument()->isModified());
    EXPECT_NE(statusText(), statusBefore) << "the refusal says nothing";
  }

  ASSERT_NO_FATAL_FAILURE(showScene());
  // The counterpart to the cases above: an ordinary node below the top accepts all four edits, so
  // a menu that disabled everything would fail here.
  select(itemOf("groupC"));
  testApp()->forceRefresh();
  for (FXSelector id : {ViewerWindow::ID_DELETE, ViewerWindow::ID_DUPLICATE, ViewerWindow::ID_GROUP,
                        ViewerWindow::ID_ADD_TRANSFORM})
    EXPECT_TRUE(menuCommand(id)->isEnabled()) << "command " << id;
  FXTextField* field = PanelsProbe::nodeNameField(window);
  field->setFocus();
  // With the cursor at the start, Delete removes the "g" and leaves "roupC". The text is not
  // committed with Return, so the node keeps its name and the history stays empty.
  field->setCursorPos(0);
  FXEvent event = FXEvent();
  event.type = SEL_KEYPRESS;
  event.code = KEY_Delete;
  field->handle(field, FXSEL(SEL_KEYPRESS, 0), &event);
  EXPECT_EQ(field->getText(), "roupC");
  EXPECT_EQ(graphText(window->getDocument()->getRoot()).find("groupC") != std::string::npos, true);
  EXPECT_FALSE(window->getDocument()->getHistory().canUndo());
}
