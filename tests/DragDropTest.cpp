/*
 * Drags rows of the scene tree inside this process: synthetic mouse messages start a drag, the
 * toolkit carries it, and the tests compare the scene graph, the rows, the selection, the modified
 * flag and any error box afterwards. The DragDrop fixture puts a counting relay between the tree
 * and the window, so a helper can wait until an accepted drop has been handled before the test
 * looks at the result. Graph and rows are both turned into text of one form, so a plain string
 * comparison checks the whole structure. ForeignDrags adds a second window as the drag source, for
 * types and payloads the tree would not send itself.
 */
#include <gtest/gtest.h>
#include <osg/Geode>
#include <osg/Group>
#include <osg/PositionAttitudeTransform>
#include <osg/Switch>
#include <osgDB/ReadFile>
#include <osgViewer/View>

#include <cstring>
#include <functional>
#include <map>

#include "MarkerDrawable.h"
#include "ModalResponder.h"
#include "PanelsProbe.h"
#include "SampleScenes.h"
#include "ViewerWindowProbe.h"
#include "WindowFixture.h"
#include "editing/ReparentRule.h"
#include "tree/SceneLabels.h"
#include "tree/SceneTree.h"

using namespace FX;
using namespace ReparentErrors;

namespace {

// Stands between the scene tree and the window: passes every message on
// unchanged and counts the drops that the window has finished handling.
class TreeTargetRelay : public FXObject {
  // FXDECLARE leaves the access level at private, so the default constructor below it is hidden
  // from the tests. It has to exist because the code generated by FXIMPLEMENT creates objects
  // through it.
  FXDECLARE(TreeTargetRelay)
  TreeTargetRelay() {}
public:
  // Not owned. It must outlive the relay, which forwards to it without a null check.
  FXObject* window = nullptr;
  // Grows by one for each drop and is not reset, so a waiter notes the value before its drag and
  // waits for a larger one.
  int dropsHandled = 0;
  explicit TreeTargetRelay(FXObject* window) : window(window) {}
  // The count goes up after the window's handler has returned, not when the message arrives.
  // Whatever the window does inside that handler, including a modal box it waits for, is therefore
  // over once a waiter sees the new number.
  long onAnything(FXObject* sender, FXSelector sel, void* ptr) {
    const long handled = window->handle(sender, sel, ptr);
    if (FXSELTYPE(sel) == SEL_DND_DROP) ++dropsHandled;
    return handled;
  }
};

// The range spans the message types from first to last, with whatever id they carry, so the window
// still gets the tree's selection and click messages while the relay is the target.
FXDEFMAP(TreeTargetRelay) TreeTargetRelayMap[] = {FXMAPTYPES(SEL_NONE, SEL_LAST, TreeTargetRelay::onAnything)};
FXIMPLEMENT(TreeTargetRelay, FXObject, TreeTargetRelayMap, ARRAYNUMBER(TreeTargetRelayMap))

// A window elsewhere in the application that drags with a chosen type and
// answers the data request with chosen bytes (or with none).
class ForeignDragSource : public FXFrame {
  FXDECLARE(ForeignDragSource)
  ForeignDragSource() {}
public:
  FXDragType type = 0;
  // When false, the data request is left unhandled, which plays a source that offers a type but
  // delivers nothing for it.
  bool answers = true;
  std::vector<FXuchar> payload;
  explicit ForeignDragSource(FXComposite* parent)
      : FXFrame(parent, FRAME_NONE | LAYOUT_FIX_WIDTH | LAYOUT_FIX_HEIGHT, 0, 0, 40, 40) {}
  long onDNDRequest(FXObject*, FXSelector, void*) {
    if (!answers) return 0;
    FXuchar* data = NULL;
    // The bytes are copied into a block from FXMALLOC because setDNDData hands the block over to
    // the toolkit, which frees it. The payload vector stays intact and must not be passed itself.
    FXMALLOC(&data, FXuchar, payload.size());
    std::memcpy(data, payload.data(), payload.size());
    setDNDData(FROM_DRAGNDROP, type, data, payload.size());
    return 1;
  }
};

FXDEFMAP(ForeignDragSource) ForeignDragSourceMap[] = {
  FXMAPFUNC(SEL_DND_REQUEST, 0, ForeignDragSource::onDNDRequest),
};
FXIMPLEMENT(ForeignDragSource, FXFrame, ForeignDragSourceMap, ARRAYNUMBER(ForeignDragSourceMap))

template <class T>
std::vector<FXuchar> bytesOf(const T& value, size_t size = sizeof(T)) {
  // Called with an item pointer, this gives the bytes of the address, not of the item. With 8-byte
  // pointers, size 16 yields the address followed by 8 zero bytes, and size 4 yields just its
  // first half; the smaller of the two sizes bounds the copy, so neither case reads or writes past
  // an end.
  std::vector<FXuchar> bytes(size, 0);
  std::memcpy(bytes.data(), &value, std::min(size, sizeof(T)));
  return bytes;
}

// "name(child,child)" for each level; a geode's children are its
// drawables, a geometry's its primitive sets by mode name. Deep nesting is
// cut, so a cyclic graph shows up as text instead of a crash.
std::string graphText(const osg::Object* object, int depth = 0) {
  // The root has depth 0, so 13 levels are written out and whatever lies below them becomes "...".
  // treeText makes no such cut, so keep test scenes shallower than that if the two texts are to be
  // compared.
  if (depth > 12) return "...";
  const osg::PrimitiveSet* primitiveSet = dynamic_cast<const osg::PrimitiveSet*>(object);
  if (primitiveSet) return primitiveModeName(primitiveSet->getMode());
  std::vector<const osg::Object*> children;
  // Geode is asked before Group because in OSG releases where Geode derives from Group the later
  // test would match it too. Objects of none of these kinds, such as a plain node or a custom
  // drawable, end up without children and are written as a bare name.
  if (const osg::Geometry* geometry = dynamic_cast<const osg::Geometry*>(object)) {
    for (unsigned int i = 0; i < geometry->getNumPrimitiveSets(); ++i) children.push_back(geometry->getPrimitiveSet(i));
  } else if (const osg::Geode* geode = dynamic_cast<const osg::Geode*>(object)) {
    for (unsigned int i = 0; i < geode->getNumDrawables(); ++i) children.push_back(geode->getDrawable(i));
  } else if (const osg::Group* group = dynamic_cast<const osg::Group*>(object)) {
    for (unsigned int i = 0; i < group->getNumChildren(); ++i) children.push_back(group->getChild(i));
  }
  std::string text = displayName(*object);
  if (children.empty()) return text;
  text += "(";
  // The comma goes before each child but the first, so a geode with two drawables reads
  // "geodeA(geomA(TRIANGLES),marker)". treeText has to use exactly the same punctuation, since the
  // two results are compared as strings.
  for (size_t i = 0; i < children.size(); ++i) text += (i ? "," : "") + graphText(children[i], depth + 1);
  return text + ")";
}

// The same text from what the tree shows: the Name column of each item.
std::string treeText(const FXFoldingList* tree, const FXFoldingItem* item) {
  // Columns in an item's text are separated by tabs: "Root\tosg::Group" gives "Root". The walk
  // follows child links and ignores whether an item is folded, so collapsed branches are part of
  // the text.
  std::string text = tree->getItemText(item).before('\t').text();
  if (!item->getFirst()) return text;
  text += "(";
  for (const FXFoldingItem* child = item->getFirst(); child; child = child->getNext())
    text += (child == item->getFirst() ? "" : ",") + treeText(tree, child);
  return text + ")";
}

// Serves both as the check on what showTestScene builds and as the expected text after a drag that
// must change nothing. Change it together with showTestScene and the expected graphs in the tests.
const char* const TEST_SCENE =
    "scene(geodeA(geomA(TRIANGLES),marker),geodeB(geomB(TRIANGLES)),groupC(groupD),switch,transform,plain)";

}

// Fixture for drags on the tree of a real window. Show a scene first, then look up items and
// points: a point is valid only while the rows stay where they were, so it should be taken after
// anything that folds, opens or scrolls the list.
class DragDrop : public WindowFixture {
protected:
  ViewerFoldingList* tree = nullptr;
  TreeTargetRelay* relay = nullptr;
  // Holds a reference to each object, so a node taken out of the graph by a move stays alive and
  // its address stays comparable. A name maps to one object; a second object registered under it
  // replaces the first.
  std::map<std::string, osg::ref_ptr<osg::Object>> objects;   // the shown scene's objects by name

  void SetUp() override {
    WindowFixture::SetUp();
    // A window tall enough for every row of these small scenes, the panels
    // below the tree dragged low: a drag here never needs the list to
    // scroll under the pointer.
    window->resize(window->getWidth(), 900);
    ASSERT_TRUE(catchUp());
    for (FXWindow* pane : {static_cast<FXWindow*>(PanelsProbe::propertySwitcher(window)),
                           static_cast<FXWindow*>(ViewerWindowProbe::statePanel(window))})
      pane->setHeight(120);
    ASSERT_TRUE(catchUp());
    tree = window->getSceneTree();
    relay = new TreeTargetRelay(window);
    // From here on the tree's messages reach the window through the relay. The tree keeps just a
    // plain pointer to its target.
    tree->setTarget(relay);
  }

  void TearDown() override {
    // The target goes back to the window before the relay is deleted, otherwise the tree would
    // send its next message to a dead object during the base class's teardown.
    tree->setTarget(window);
    delete relay;
    WindowFixture::TearDown();
  }

  // The scene of TEST_SCENE, made the document as a load would make it.
  void showTestScene() {
    objects.clear();
    osg::ref_ptr<osg::Group> scene = named(new osg::Group, "scene");
    // The raw pointers here are kept alive by the objects map, in which named() stores a
    // reference, until the scene takes them as children.
    osg::Geode* geodeA = named(new osg::Geode, "geodeA");
    geodeA->addDrawable(named(makeGeometry("geomA", triangle()).get(), "geomA"));
    geodeA->addDrawable(named(new MarkerDrawable, "marker"));
    osg::Geode* geodeB = named(new osg::Geode, "geodeB");
    geodeB->addDrawable(named(makeGeometry("geomB", triangle()).get(), "geomB"));
    osg::Group* groupC = named(new osg::Group, "groupC");
    groupC->addChild(named(new osg::Group, "groupD"));
    scene->addChild(geodeA);
    scene->addChild(geodeB);
    scene->addChild(groupC);
    scene->addChild(named(new osg::Switch, "switch"));
    scene->addChild(named(new osg::PositionAttitudeTransform, "transform"));
    scene->addChild(named(new osg::Node, "plain"));
    // Both geometries have a TRIANGLES set, so the name alone would be ambiguous. The key stands
    // for the one in geomB, and as itemOf compares addresses, a drag of geomA onto "TRIANGLES"
    // ends on another geometry's row, not on geomA's own.
    objects["TRIANGLES"] = static_cast<osg::Geometry*>(objects["geomB"].get())->getPrimitiveSet(0);
    show(scene.get());
    ASSERT_EQ(graph(), TEST_SCENE);
  }

  void show(osg::Node* scene) {
    // The tests count on the document being unmodified after this, so a set flag later can be put
    // down to the drag.
    window->getDocument()->newScene(scene);
    ASSERT_TRUE(catchUp());  // the tree lays out its new items
  }

  template <class T>
  T* named(T* object, const std::string& name) {
    // Storing the object before returning it matters for temporaries: in
    // named(makeGeometry(...).get(), ...) the map's reference is taken while the temporary still
    // holds the geometry, so it survives the end of the statement.
    object->setName(name);
    objects[name] = object;
    return object;
  }

  static std::vector<osg::Vec3> triangle() { return {osg::Vec3(), osg::Vec3(1, 0, 0), osg::Vec3(0, 1, 0)}; }

  // The n-th item, in tree order, that shows the object of that name.
  FXFoldingItem* itemOf(const std::string& name, int n = 0) {
    // A name that was not registered makes at() throw. The counter drops only on a matching item,
    // because && skips it otherwise: with n = 1 the first match compares 1 and leaves 0, and the
    // second match is returned. Folded items are counted as well.
    const osg::Object* object = objects.at(name).get();
    for (FXFoldingItem* item = tree->getFirstItem(); item; item = item->getBelow())
      if (tree->getItemData(item) == object && n-- == 0) return item;
    ADD_FAILURE() << "no such item of " << name;
    return NULL;
  }

  std::string graph() const { return graphText(window->getDocument()->getRoot()); }

  // The first item whose columns read "name\ttype".
  FXFoldingItem* itemLabelled(const FXString& label) {
    // The whole text must match, so a row with a note such as "[2 parents]" after its type is not
    // found by its plain label.
    for (FXFoldingItem* item = tree->getFirstItem(); item; item = item->getBelow())
      if (tree->getItemText(item) == label) return item;
    ADD_FAILURE() << "no item " << label.text();
    return NULL;
  }
  std::string shownTree() const { return tree->getFirstItem() ? treeText(tree, tree->getFirstItem()) : ""; }

  // The tree shows the graph, and every item's text is its own object's
  // label, with what its place notes after the type ("[2 parents]").
  void expectTreeMirrorsGraph() {
    EXPECT_EQ(shownTree(), graph());
    // The text comparison above covers names only; this loop covers the type column. The note is
    // cut off first, so "shared\tosg::Group [2 parents]" is compared as "shared\tosg::Group",
    // while a text without " [" is taken whole because rfind gives a negative index.
    for (FXFoldingItem* item = tree->getFirstItem(); item; item = item->getBelow()) {
      const osg::Object* object = static_cast<const osg::Object*>(tree->getItemData(item));
      const osg::PrimitiveSet* primitiveSet = dynamic_cast<const osg::PrimitiveSet*>(object);
      const FXString text = tree->getItemText(item);
      EXPECT_EQ(text.rfind(" [") < 0 ? text : text.left(text.rfind(" [")),
                primitiveSet ? SceneTree::primitiveSetLabel(primitiveSet) : SceneTree::itemLabel(object));
    }
  }

  // A point on the name of an item, in tree coordinates; opens its parents.
  FXPoint namePoint(FXFoldingItem* item) {
    // The point is measured by probing: pixel rows at x = 0 give the item's vertical extent, then
    // columns where hitItem answers 2 give the extent of its name, and the middle of both is
    // returned. Rows 40 to 57, for example, give y = 48. An item outside the visible area leaves
    // the extents at -1, which the check on left reports.
    for (FXFoldingItem* parent = item->getParent(); parent; parent = parent->getParent()) tree->expandTree(parent);
    tree->makeItemVisible(item);
    EXPECT_TRUE(catchUp());  // the list lays out and scrolls
    FXint top = -1, bottom = -1;
    for (FXint y = 0; y < tree->getHeight(); ++y) {
      if (tree->getItemAt(0, y) != item) continue;
      if (top < 0) top = y;
      bottom = y;
    }
    const FXint y = (top + bottom) / 2;
    FXint left = -1, right = -1;
    for (FXint x = 0; x < tree->getHeaderSize(0); ++x) {
      if (tree->hitItem(item, x, y) != 2) continue;
      if (left < 0) left = x;
      right = x;
    }
    EXPECT_GE(left, 0) << "name of " << tree->getItemText(item).text() << " not visible";
    return FXPoint((left + right) / 2, y);
  }

  // The expander box of an item, in tree coordinates.
  FXPoint boxPoint(FXFoldingItem* item) {
    const FXPoint name = namePoint(item);
    // hitItem answers 3 on the expander. The scan stops at the box's leftmost pixel, and the added
    // 2 moves the point off the edge into the box. An item without a box fails the test and gets
    // its name point instead.
    for (FXint x = 0; x < name.x; ++x)
      if (tree->hitItem(item, x, name.y) == 3) return FXPoint(x + 2, name.y);
    ADD_FAILURE() << "no box for " << tree->getItemText(item).text();
    return name;
  }

  FXPoint rootPoint(FXWindow* window, FXPoint at) {
    FXint x = 0, y = 0;
    window->translateCoordinatesTo(x, y, window->getRoot(), at.x, at.y);
    return FXPoint(x, y);
  }

  // A mouse message to the tree at a point in its coordinates, as the
  // toolkit would send it.
  long mouse(FXSelector type, FXPoint at, FXuint button = LEFTBUTTON, bool moved = false) {
    FXEvent event;
    // The tree reads window coordinates, while a drag is carried in root coordinates, so the event
    // has both for the same spot. This is also why a point outside the tree works here: it is
    // simply translated to the matching place on the screen.
    const FXPoint root = rootPoint(tree, at);
    event.type = type;
    event.time = 0;
    event.win_x = event.last_x = event.click_x = at.x;
    event.win_y = event.last_y = event.click_y = at.y;
    event.root_x = event.rootclick_x = root.x;
    event.root_y = event.rootclick_y = root.y;
    event.state = 0;
    event.code = event.click_button = button;
    event.click_time = 0;
    event.click_count = 1;
    // Says whether the pointer has passed the drag threshold. It is the caller's word and is not
    // worked out from a distance: the click position above is set to the current point, not to
    // where the button went down.
    event.moved = moved;
    event.synthetic = false;
    event.target = 0;
    return tree->handle(tree, FXSEL(type, 0), &event);
  }

  void click(FXPoint at) {
    mouse(SEL_LEFTBUTTONPRESS, at);
    mouse(SEL_LEFTBUTTONRELEASE, at);
  }

  // Whether the drop target under the drag accepted. Its answer goes
  // through the X server, so a refusal is known once the loop has caught up
  // with the messages in flight both ways.
  static bool waitForAcceptance(FXWindow* source) {
    EXPECT_TRUE(catchUp()) << "while the drop target answers";
    return source->didAccept() != DRAG_REJECT;
  }

  // Let the drag messages in flight arrive: the toolkit drops nothing while
  // a target's answer is still on its way.
  static void settle() { EXPECT_TRUE(catchUp()) << "while the drag messages arrive"; }

  // Press on an item's name, move past the drag threshold to a point of the
  // tree, release: the toolkit carries the drag through the X server as for
  // a user. Returns whether the tree accepted; the window has handled an
  // accepted drop when this returns.
  bool dragTo(FXFoldingItem* from, FXPoint end, FXuint button = LEFTBUTTON) {
    const FXSelector press = button == LEFTBUTTON ? SEL_LEFTBUTTONPRESS : SEL_MIDDLEBUTTONPRESS;
    const FXSelector release = button == LEFTBUTTON ? SEL_LEFTBUTTONRELEASE : SEL_MIDDLEBUTTONRELEASE;
    const FXPoint start = namePoint(from);
    // Noted before the press, so that the drop made by this drag is sure to be counted as new.
    const int dropsBefore = relay->dropsHandled;
    mouse(press, start, button);
    // Two motions bracket the threshold: 2 pixels without the moved flag must not start a drag, 8
    // pixels with it must. Only after that does the pointer go to the end point, where the
    // target's answer has to arrive before the button is released.
    mouse(SEL_MOTION, FXPoint(start.x + 2, start.y), button, false);
    EXPECT_FALSE(tree->isDragging()) << "a drag before the threshold";
    mouse(SEL_MOTION, FXPoint(start.x + 8, start.y), button, true);
    EXPECT_TRUE(tree->isDragging());
    mouse(SEL_MOTION, end, button, true);
    const bool accepted = waitForAcceptance(tree);
    settle();
    mouse(release, end, button);
    EXPECT_FALSE(tree->isDragging());
    EXPECT_FALSE(tree->grabbed());
    // A refused drag sends no drop to the window, so waiting for the counter then would merely run
    // into the 3000 ms limit.
    if (accepted) {
      EXPECT_TRUE(runUntil("the window to handle the drop", [&] { return relay->dropsHandled > dropsBefore; }, 3000));
    }
    return accepted;
  }

  bool drag(FXFoldingItem* from, FXFoldingItem* to, FXuint button = LEFTBUTTON) {
    // Both rows are opened first, so neither moves when the other is shown.
    namePoint(to);
    // The end point is fixed before dragTo looks up the start, which may scroll the list again. It
    // stays right because SetUp makes the window tall enough for the rows of these scenes; a scene
    // with more rows would need folding first.
    return dragTo(from, namePoint(to), button);
  }

  // A drag of the foreign source onto an item's row; whether the tree
  // accepted it.
  bool foreignDrag(ForeignDragSource* source, FXFoldingItem* to, FXDragAction action) {
    const FXPoint root = rootPoint(tree, namePoint(to));
    const int dropsBefore = relay->dropsHandled;
    source->grab();
    // The source offers a single type and is driven by direct calls instead of mouse messages, so
    // the action can be chosen freely and the tree's own rules for starting a drag play no part.
    EXPECT_TRUE(source->beginDrag(&source->type, 1));
    source->handleDrag(root.x, root.y, action);
    const bool accepted = waitForAcceptance(source);
    settle();
    // Passing false ends the drag without a drop, so a refused drag leaves nothing behind for the
    // next case.
    source->endDrag(accepted);
    source->ungrab();
    if (accepted) {
      EXPECT_TRUE(runUntil("the window to handle the drop", [&] { return relay->dropsHandled > dropsBefore; }, 3000));
    }
    return accepted;
  }
};

// Each row has either an expected graph or an expected error, with NULL for the other. The tree
// accepts the drag in every row; a refusal comes after the drop, as an error box. Dropping geomA
// on its own geodeA counts as a move too: it goes from first to last place, and the document
// becomes modified.
TEST_F(DragDrop, EachDraggedKindOnEachTargetKindMovesOrSaysWhyNot) {
  struct Case {
    const char* dragged;
    const char* target;
    const char* graph;   // afterwards; NULL: unchanged
    const char* error;   // NULL: accepted
  } cases[] = {
    {"geomA", "geodeB", "scene(geodeA(marker),geodeB(geomB(TRIANGLES),geomA(TRIANGLES)),groupC(groupD),switch,transform,plain)",
     NULL},
    {"geomA", "geodeA", "scene(geodeA(marker,geomA(TRIANGLES)),geodeB(geomB(TRIANGLES)),groupC(groupD),switch,transform,plain)",
     NULL},
    {"geomA", "groupC", NULL, GEOMETRY_BELONGS_IN_GEODE},
    {"geomA", "switch", NULL, GEOMETRY_BELONGS_IN_GEODE},
    {"geomA", "geomB", NULL, GEOMETRY_HAS_NO_CHILDREN},
    {"geomA", "geomA", NULL, GEOMETRY_HAS_NO_CHILDREN},
    {"geomA", "TRIANGLES", NULL, PARENT_NOT_SUPPORTED},
    {"geomA", "plain", NULL, PARENT_NOT_SUPPORTED},
    {"marker", "groupC", NULL, DRAWABLE_BELONGS_IN_GEODE},
    {"marker", "geodeB", NULL, GEODE_HOLDS_GEOMETRY_ONLY},
    {"geodeA", "geodeB", NULL, GEODE_HOLDS_GEOMETRY_ONLY},
    {"groupC", "geodeA", NULL, GEODE_HOLDS_GEOMETRY_ONLY},
    {"geodeA", "geomB", NULL, GEOMETRY_HAS_NO_CHILDREN},
    {"geodeA", "plain", NULL, PARENT_NOT_SUPPORTED},
    {"groupC", "TRIANGLES", NULL, PARENT_NOT_SUPPORTED},
    {"geodeA", "groupC", "scene(geodeB(geomB(TRIANGLES)),groupC(groupD,geodeA(geomA(TRIANGLES),marker)),switch,transform,plain)",
     NULL},
    {"geodeA", "switch", "scene(geodeB(geomB(TRIANGLES)),groupC(groupD),switch(geodeA(geomA(TRIANGLES),marker)),transform,plain)",
     NULL},
    {"groupC", "transform", "scene(geodeA(geomA(TRIANGLES),marker),geodeB(geomB(TRIANGLES)),switch,transform(groupC(groupD)),plain)",
     NULL},
    {"plain", "groupD", "scene(geodeA(geomA(TRIANGLES),marker),geodeB(geomB(TRIANGLES)),groupC(groupD(plain)),switch,transform)",
     NULL},
    {"geodeA", "scene", "scene(geodeB(geomB(TRIANGLES)),groupC(groupD),switch,transform,plain,geodeA(geomA(TRIANGLES),marker))",
     NULL},
    {"groupC", "groupC", NULL, NOT_BELOW_ITSELF},
    {"groupC", "groupD", NULL, NOT_BELOW_ITSELF},
    {"scene", "scene", NULL, NOT_BELOW_ITSELF},
    {"scene", "geodeB", NULL, GEODE_HOLDS_GEOMETRY_ONLY},
    {"scene", "geomB", NULL, GEOMETRY_HAS_NO_CHILDREN},
    {"scene", "plain", NULL, PARENT_NOT_SUPPORTED},
    {"scene", "groupD", "groupD(scene(geodeA(geomA(TRIANGLES),marker),geodeB(geomB(TRIANGLES)),groupC,switch,transform,plain))",
     NULL},
    {"scene", "switch", "switch(scene(geodeA(geomA(TRIANGLES),marker),geodeB(geomB(TRIANGLES)),groupC(groupD),transform,plain))",
     NULL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dragged << " dropped on " << c.target);
    showTestScene();
    // The responder must exist before the drag starts, since the modal box opens while drag() is
    // still waiting for the window to finish the drop.
    ModalResponder responder(ModalResponder::press(FXMessageBox::ID_CLICKED_OK));
    EXPECT_TRUE(drag(itemOf(c.dragged), itemOf(c.target)));
    EXPECT_EQ(graph(), c.graph ? c.graph : TEST_SCENE);
    expectTreeMirrorsGraph();
    EXPECT_EQ(window->getDocument()->isModified(), c.error == NULL);
    if (c.error) {
      // Stops the test here if there was no box, as the lines below read the first entry of its
      // lists.
      ASSERT_EQ(responder.answered(), 1u);
      EXPECT_EQ(responder.titles[0], "Drag and Drop Error");
      EXPECT_EQ(responder.texts[0], c.error);
    } else {
      EXPECT_EQ(responder.answered(), 0u);
    }
    EXPECT_FALSE(responder.forced);
  }
}

TEST_F(DragDrop, AMovedItemKeepsItsSubItemsAndStaysTheSelection) {
  showTestScene();
  FXFoldingItem* geomA = itemOf("geomA");
  // Remembered as a pointer to show that the move carries the existing items along. If the branch
  // were rebuilt under the new parent, the same names would appear but these addresses would not
  // match.
  FXFoldingItem* primitives = geomA->getFirst();
  ASSERT_TRUE(drag(geomA, itemOf("geodeB")));
  EXPECT_EQ(geomA->getParent(), itemOf("geodeB"));
  EXPECT_EQ(geomA->getFirst(), primitives);
  EXPECT_EQ(window->getSceneTree()->getSelectedItem(), geomA);
  EXPECT_TRUE(tree->isItemSelected(geomA));
}

TEST_F(DragDrop, NoCycleCanBeMadeThroughANodeWithTwoParents) {
  // top(a(shared(inner)),b(shared(inner))): the items of shared and inner
  // below b are not below a's item, yet the nodes are below a.
  objects.clear();
  osg::ref_ptr<osg::Group> top = named(new osg::Group, "top");
  osg::Group* a = named(new osg::Group, "a");
  osg::Group* b = named(new osg::Group, "b");
  osg::Group* shared = named(new osg::Group, "shared");
  shared->addChild(named(new osg::Group, "inner"));
  a->addChild(shared);
  b->addChild(shared);
  top->addChild(a);
  top->addChild(b);
  const std::string before = "top(a(shared(inner)),b(shared(inner)))";
  struct Case {
    const char* dragged;
    const char* target;
    int targetOccurrence;   // which of the target's items
  } cases[] = {{"a", "inner", 1}, {"a", "shared", 1}, {"shared", "inner", 1}, {"shared", "inner", 0}};
  // In the third case shared is dragged from below a onto the inner item below b. Going up from
  // that item one never meets the dragged item, yet inner is a child of the very node being
  // dragged, so a check on items alone would let a cycle through. A refused drop leaves the graph
  // as it was, which is why one scene serves all four cases.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dragged << " dropped on " << c.target << " #" << c.targetOccurrence);
    show(top.get());
    ASSERT_EQ(graph(), before);
    ModalResponder responder(ModalResponder::press(FXMessageBox::ID_CLICKED_OK));
    EXPECT_TRUE(drag(itemOf(c.dragged), itemOf(c.target, c.targetOccurrence)));
    ASSERT_EQ(responder.answered(), 1u);
    EXPECT_EQ(responder.texts[0], NOT_BELOW_ITSELF);
    EXPECT_EQ(graph(), before);
    expectTreeMirrorsGraph();
    EXPECT_FALSE(window->getDocument()->isModified());
  }
}

TEST_F(DragDrop, ASharedNodeLeavesOnlyTheParentItWasDraggedFrom) {
  objects.clear();
  osg::ref_ptr<osg::Group> top = named(new osg::Group, "top");
  osg::Group* a = named(new osg::Group, "a");
  osg::Group* b = named(new osg::Group, "b");
  osg::Geode* shared = named(new osg::Geode, "shared");
  a->addChild(shared);
  b->addChild(shared);
  top->addChild(a);
  top->addChild(b);
  top->addChild(named(new osg::Group, "c"));
  show(top.get());
  // Both items are fetched before the drag because it changes their order: afterwards the item
  // below b comes first and the moved one, now below c, second.
  FXFoldingItem* belowA = itemOf("shared", 0);
  FXFoldingItem* belowB = itemOf("shared", 1);
  ASSERT_TRUE(drag(belowA, itemOf("c")));
  EXPECT_EQ(graph(), "top(a,b(shared),c(shared))");
  expectTreeMirrorsGraph();
  EXPECT_EQ(belowA->getParent(), itemOf("c"));
  EXPECT_EQ(belowB->getParent(), itemOf("b"));
  // Still two parents, but b and c instead of a and b.
  EXPECT_EQ(shared->getNumParents(), 2u);
}

TEST_F(DragDrop, MovesFromOrIntoASharedParentShowInEachOfItsItems) {
  // top(a(p(x)),b(p(x)),c): p is one group shown twice.
  auto makeScene = [this] {
    // Every case here changes the graph, so each one needs a newly built scene.
    objects.clear();
    osg::ref_ptr<osg::Group> top = named(new osg::Group, "top");
    osg::Group* a = named(new osg::Group, "a");
    osg::Group* b = named(new osg::Group, "b");
    osg::Group* p = named(new osg::Group, "p");
    p->addChild(named(new osg::Group, "x"));
    a->addChild(p);
    b->addChild(p);
    top->addChild(a);
    top->addChild(b);
    top->addChild(named(new osg::Group, "c"));
    return top;
  };
  struct Case {
    const char* dragged;
    int draggedOccurrence;
    const char* target;
    int targetOccurrence;
    const char* graph;
  } cases[] = {
    {"x", 1, "c", 0, "top(a(p),b(p),c(x))"},
    {"c", 0, "p", 0, "top(a(p(x,c)),b(p(x,c)))"},
    {"c", 0, "p", 1, "top(a(p(x,c)),b(p(x,c)))"},
  };
  // Occurrence 1 is the item shown below b. Dragging x from there empties p, and as p is a single
  // group, x must disappear below a as well; in the same way c dropped on either item of p must
  // show up under both.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dragged << " #" << c.draggedOccurrence << " dropped on " << c.target << " #"
                                    << c.targetOccurrence);
    osg::ref_ptr<osg::Group> top = makeScene();
    show(top.get());
    ASSERT_EQ(graph(), "top(a(p(x)),b(p(x)),c)");
    ASSERT_TRUE(drag(itemOf(c.dragged, c.draggedOccurrence), itemOf(c.target, c.targetOccurrence)));
    EXPECT_EQ(graph(), c.graph);
    expectTreeMirrorsGraph();
    EXPECT_TRUE(window->getDocument()->isModified());
    // Which item ends up selected is left open; what counts is that there is one and that the list
    // marks it as selected.
    ASSERT_NE(window->getSceneTree()->getSelectedItem(), nullptr);
    EXPECT_TRUE(tree->isItemSelected(window->getSceneTree()->getSelectedItem()));
  }
}

TEST_F(DragDrop, TheTopItemOnAGroupInsideMakesThatGroupTheRootOfEveryView) {
  showTestScene();
  window->createView("second", false, 0.5, 0.5, 0.5, 0.5);
  // groupD is also a child of the switch: re-rooting takes it from both.
  osg::Group* groupD = objects["groupD"]->asNode()->asGroup();
  objects["switch"]->asNode()->asGroup()->addChild(groupD);
  // The child was added straight to the switch, not through the document, so the scene is shown
  // again to give groupD its second row. That row is occurrence 1, as groupC comes before the
  // switch in the tree.
  show(objects["scene"]->asNode());
  ASSERT_TRUE(drag(itemOf("scene"), itemOf("groupD", 1)));
  EXPECT_EQ(window->getDocument()->getRoot(), groupD);
  EXPECT_FALSE(objects["groupC"]->asNode()->asGroup()->containsNode(groupD));
  EXPECT_FALSE(objects["switch"]->asNode()->asGroup()->containsNode(groupD));
  EXPECT_EQ(graph(), "groupD(scene(geodeA(geomA(TRIANGLES),marker),geodeB(geomB(TRIANGLES)),groupC,switch,transform,plain))");
  expectTreeMirrorsGraph();
  // The second view makes this more than a check of the main one: a view left with the old scene
  // data would go on showing the former root.
  for (unsigned int i = 0; i < canvas()->getNumViews(); ++i) EXPECT_EQ(canvas()->getView(i)->getSceneData(), groupD);
  // The tree was built anew; its top item is the selection.
  EXPECT_EQ(window->getSceneTree()->getSelectedItem(), tree->getFirstItem());
  EXPECT_TRUE(tree->isItemSelected(tree->getFirstItem()));
  EXPECT_TRUE(window->getDocument()->isModified());
  renderSomeFrames();
}

TEST_F(DragDrop, TheMiddleButtonDragsTheSelectionNotTheItemUnderThePointer) {
  showTestScene();
  FXFoldingItem* geomA = itemOf("geomA");
  click(namePoint(geomA));
  ASSERT_EQ(window->getSceneTree()->getSelectedItem(), geomA);
  FXFoldingItem* geomB = itemOf("geomB");
  // The button goes down on geomB while geomA is selected. Had the item under the pointer been
  // dragged, geomA would still be in geodeA; the expected graph has it in geodeB instead.
  ASSERT_TRUE(dragTo(geomB, namePoint(itemOf("geodeB")), MIDDLEBUTTON));
  EXPECT_EQ(graph(), "scene(geodeA(marker),geodeB(geomB(TRIANGLES),geomA(TRIANGLES)),groupC(groupD),switch,transform,plain)");
  expectTreeMirrorsGraph();
  EXPECT_EQ(window->getSceneTree()->getSelectedItem(), geomA);
}

TEST_F(DragDrop, AClickThatStaysBelowTheThresholdIsAnOrdinaryClick) {
  showTestScene();
  FXFoldingItem* geodeB = itemOf("geodeB");
  const FXPoint name = namePoint(geodeB);
  mouse(SEL_LEFTBUTTONPRESS, name);
  // The moved flag is left at false, so the tree has to treat press, small motion and release as
  // one click that selects the row.
  mouse(SEL_MOTION, FXPoint(name.x + 2, name.y + 1));
  mouse(SEL_LEFTBUTTONRELEASE, FXPoint(name.x + 2, name.y + 1));
  EXPECT_FALSE(tree->isDragging());
  EXPECT_FALSE(tree->grabbed());
  EXPECT_EQ(window->getSceneTree()->getSelectedItem(), geodeB);
  ASSERT_TRUE(tree->isItemExpanded(geodeB));
  click(boxPoint(geodeB));
  EXPECT_FALSE(tree->isItemExpanded(geodeB));
  EXPECT_EQ(graph(), TEST_SCENE);
  EXPECT_FALSE(window->getDocument()->isModified());
}

TEST_F(DragDrop, TheCursorShowsWhetherThePointIsADropTarget) {
  showTestScene();
  const FXPoint start = namePoint(itemOf("geomA"));
  const FXPoint overTree = namePoint(itemOf("geodeB"));
  FXint canvasX = 0, canvasY = 0;
  // The middle of the canvas expressed in the tree's coordinates, which is what mouse() expects.
  // The point lies outside the tree's own area.
  tree->translateCoordinatesFrom(canvasX, canvasY, canvas(), canvas()->getWidth() / 2, canvas()->getHeight() / 2);
  const FXPoint overCanvas(canvasX, canvasY);
  mouse(SEL_LEFTBUTTONPRESS, start);
  mouse(SEL_MOTION, FXPoint(start.x + 8, start.y), LEFTBUTTON, true);
  ASSERT_TRUE(tree->isDragging());
  // The move cursor shows as soon as the drag begins, before any target has answered, so the steps
  // start with the canvas, where the cursor has to change.
  EXPECT_EQ(tree->getDragCursor(), testApp()->getDefaultCursor(DEF_DNDMOVE_CURSOR));
  struct Step {
    FXPoint at;
    FXDefaultCursor cursor;
  } steps[] = {{overCanvas, DEF_DNDSTOP_CURSOR}, {overTree, DEF_DNDMOVE_CURSOR}, {overCanvas, DEF_DNDSTOP_CURSOR}};
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << "at " << step.at.x << "," << step.at.y);
    // The cursor follows the answer of the target under the pointer, which
    // comes back while the pointer moves on.
    FXCursor* expected = testApp()->getDefaultCursor(step.cursor);
    // The motion is sent again on each try because an answer that has arrived shows in the cursor
    // at the next motion only; a single motion could wait in vain.
    EXPECT_TRUE(runUntil(
        "the drag cursor to follow the target's answer",
        [&] {
          mouse(SEL_MOTION, step.at, LEFTBUTTON, true);
          return tree->getDragCursor() == expected;
        },
        2000));
  }
  settle();
  // The last step ended on the canvas with the stop cursor, so this release has no accepting
  // target and must drop nothing.
  mouse(SEL_LEFTBUTTONRELEASE, overCanvas);
  EXPECT_FALSE(tree->isDragging());
  EXPECT_EQ(tree->getDragCursor(), testApp()->getDefaultCursor(DEF_ARROW_CURSOR));
  // A drop on the canvas would reach the window through the X server.
  ASSERT_TRUE(catchUp());
  EXPECT_EQ(graph(), TEST_SCENE);
  EXPECT_FALSE(window->getDocument()->isModified());
}

TEST_F(DragDrop, ADropBelowTheLastRowChangesNothing) {
  showTestScene();
  ModalResponder responder(ModalResponder::press(FXMessageBox::ID_CLICKED_OK), 1000);
  FXFoldingItem* last = tree->getFirstItem();
  while (last->getBelow()) last = last->getBelow();
  // Two row heights below the middle of the last name is one and a half rows past its lower edge.
  // With rows 18 high and the name at y = 300, this gives 336, while the row ends near 309. The
  // checks that follow make sure the point is empty and still inside the list.
  const FXint belowRows = namePoint(last).y + 2 * tree->getItemHeight(last);
  ASSERT_LT(belowRows, tree->getViewportHeight()) << "the rows fill the tree";
  ASSERT_EQ(tree->getItemAt(20, belowRows), nullptr);
  // The tree accepts the drag even over its empty area; it is the window that finds no target item
  // and does nothing, without an error box.
  ASSERT_TRUE(dragTo(itemOf("geomA"), FXPoint(20, belowRows)));
  EXPECT_EQ(graph(), TEST_SCENE);
  expectTreeMirrorsGraph();
  EXPECT_FALSE(window->getDocument()->isModified());
  EXPECT_EQ(responder.answered(), 0u);
}

// The robot sample: bones under a skeleton drive the rig geometry of the
// "Cube" transform; the "Lamp" transform lies outside the skeleton.
TEST_F(DragDrop, MovesThatTearTheRobotsSkeletonApartAreRefusedAndTheSceneKeepsAnimating) {
  const std::string path = sharedScene("robot.osg");
  if (path.empty()) GTEST_SKIP() << "the shared robot scene is missing";
  osg::ref_ptr<osg::Node> robot = osgDB::readNodeFile(path);
  ASSERT_TRUE(robot.valid());
  show(robot.get());
  // At its first update the library binds the rig to its skeleton and gives
  // it its source geometry's primitive sets: the rows must still show them.
  renderSomeFrames();
  expectTreeMirrorsGraph();
  // With the bone chain folded every row fits, so none scrolls away mid-drag.
  tree->collapseTree(itemLabelled("Root\tosgAnimation::Bone"));
  // Taken after the first frames, because the first update gives the rig its primitive sets and so
  // changes the text.
  const std::string loaded = graph();
  struct Case {
    const char* dragged;   // "name\ttype" of the item
    const char* target;
    const char* error;     // NULL: accepted
  } cases[] = {
    {"Root\tosgAnimation::Bone", "Cube\tosg::MatrixTransform", BONE_BELONGS_IN_CHAIN},
    {"Root\tosgAnimation::Bone", "Lamp\tosg::MatrixTransform", BONE_BELONGS_IN_CHAIN},
    {"Cube\tosg::MatrixTransform", "Lamp\tosg::MatrixTransform", SKELETON_KEEPS_ITS_PARTS},
    {"Root\tosg::Group", "Cube\tosg::MatrixTransform", SKELETON_KEEPS_ITS_PARTS},
    {"Cube\tosg::MatrixTransform", "Root\tosgAnimation::Bone", NULL},
  };
  // The scene is loaded once for all cases, so the one accepted move stands last; after it the
  // graph no longer equals the loaded text. Items are found by name and type together because
  // "Root" names both a bone and a group.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dragged << " dropped on " << c.target);
    ModalResponder responder(ModalResponder::press(FXMessageBox::ID_CLICKED_OK));
    ASSERT_TRUE(drag(itemLabelled(c.dragged), itemLabelled(c.target)));
    if (c.error) {
      EXPECT_EQ(graph(), loaded);
      ASSERT_EQ(responder.answered(), 1u);
      EXPECT_EQ(responder.texts[0], c.error);
    } else {
      EXPECT_NE(graph(), loaded);
      EXPECT_EQ(responder.answered(), 0u);
    }
    expectTreeMirrorsGraph();
    renderSomeFrames();
  }
}

// Adds a drag source outside the tree, so the type, the action and the bytes delivered can each be
// wrong on their own.
class ForeignDrags : public DragDrop {
protected:
  FXMainWindow* shell = nullptr;
  // A child of the shell, which deletes it along with itself; it must not be deleted separately.
  ForeignDragSource* source = nullptr;

  void SetUp() override {
    DragDrop::SetUp();
    shell = new FXMainWindow(testApp(), "foreign", NULL, NULL, DECOR_NONE, 0, 0, 40, 40);
    source = new ForeignDragSource(shell);
    shell->create();
    shell->show();
    source->type = ViewerFoldingList::itemDragType;
    // Waits for the window to appear, since the X server refuses a pointer grab for a window that
    // is not viewable and foreignDrag begins with a grab.
    ASSERT_TRUE(runUntil("the foreign drag source to be shown", [this] { return source->shown(); }));
  }

  void TearDown() override {
    delete shell;
    DragDrop::TearDown();
  }
};

// The tree accepts all five drags, as type and action are right; the payload is judged at the
// drop. The wrong ones must have no effect at all, not even an error box. In the "no data" case
// the payload itself would be correct, and only the missing answer makes the difference.
TEST_F(ForeignDrags, OnlyAPayloadOfExactlyTheSelectedItemIsApplied) {
  const char* const moved =
      "scene(geodeA(marker),geodeB(geomB(TRIANGLES),geomA(TRIANGLES)),groupC(groupD),switch,transform,plain)";
  struct Case {
    const char* what;
    std::function<std::vector<FXuchar>(FXFoldingItem* selected, FXFoldingItem* other)> payload;
    bool answers;
    const char* graph;
  } cases[] = {
    {"the selected item", [](FXFoldingItem* s, FXFoldingItem*) { return bytesOf(s); }, true, moved},
    {"another item", [](FXFoldingItem*, FXFoldingItem* o) { return bytesOf(o); }, true, TEST_SCENE},
    {"the selected item and more", [](FXFoldingItem* s, FXFoldingItem*) { return bytesOf(s, 2 * sizeof(s)); }, true,
     TEST_SCENE},
    {"half an identity", [](FXFoldingItem* s, FXFoldingItem*) { return bytesOf(s, sizeof(s) / 2); }, true, TEST_SCENE},
    {"no data", [](FXFoldingItem* s, FXFoldingItem*) { return bytesOf(s); }, false, TEST_SCENE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    showTestScene();
    FXFoldingItem* geomA = itemOf("geomA");
    // The click makes geomA the selection, which the payload has to match for the move to take
    // place.
    click(namePoint(geomA));
    ASSERT_EQ(window->getSceneTree()->getSelectedItem(), geomA);
    source->payload = c.payload(geomA, itemOf("geomB"));
    source->answers = c.answers;
    ModalResponder responder(ModalResponder::press(FXMessageBox::ID_CLICKED_OK), 1000);
    ASSERT_TRUE(foreignDrag(source, itemOf("geodeB"), DRAG_MOVE));
    EXPECT_EQ(graph(), c.graph);
    expectTreeMirrorsGraph();
    // Compares the pointers, not the characters. That works because the table holds the same
    // pointer as moved in the one row that expects a change.
    EXPECT_EQ(window->getDocument()->isModified(), c.graph == moved);
    EXPECT_EQ(responder.answered(), 0u);
  }
}

TEST_F(ForeignDrags, TheTreeAcceptsOnlyAMoveOfItsOwnType) {
  const FXDragType otherType = testApp()->registerDragType("text/plain");
  struct Case {
    FXDragType type;
    FXDragAction action;
    bool accepted;
  } cases[] = {{ViewerFoldingList::itemDragType, DRAG_MOVE, true},
               {ViewerFoldingList::itemDragType, DRAG_COPY, false},
               {otherType, DRAG_MOVE, false}};
  // Shown once for all cases, since none of them changes the graph: even the accepted drop ends in
  // a refusal by the window.
  showTestScene();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << testApp()->getDragTypeName(c.type).text() << " action " << c.action);
    source->type = c.type;
    source->payload = bytesOf(window->getSceneTree()->getSelectedItem());
    // The selection is the top item, which a geode refuses: a drop that
    // reaches the window shows its error box.
    ModalResponder responder(ModalResponder::press(FXMessageBox::ID_CLICKED_OK), 1000);
    EXPECT_EQ(foreignDrag(source, itemOf("geodeB"), c.action), c.accepted);
    // Counting the boxes tells the two refusals apart: one box means that the drop got past the
    // tree and was turned down by the window, none means that the tree itself stopped it.
    EXPECT_EQ(responder.answered(), c.accepted ? 1u : 0u);
    EXPECT_EQ(graph(), TEST_SCENE);
  }
}
