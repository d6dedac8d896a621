/*
 * Drives the viewer window with made-up mouse, key and command events and checks what the tree,
 * the panels, the status line, the undo history and the drawn pixels say afterwards. The base
 * fixture builds a small scene in which one square hangs below two transforms, so that a row's
 * path, not its name, tells which use of it was chosen. World points are projected to canvas
 * pixels to know where to click and where to count highlight-coloured pixels. That projection
 * reads the camera as last rendered, so a view has to be aimed and drawn first. The search tests
 * reuse the helpers with a scene of their own.
 */
#include <cmath>
#include <fxkeys.h>
#include <osg/Geode>
#include <osg/Geometry>
#include <osg/MatrixTransform>
#include <osgGA/EventQueue>
#include <osgViewer/View>

#include "RowNames.h"
#include "FileContents.h"
#include "Image.h"
#include "PanelsProbe.h"
#include "SampleScenes.h"
#include "ViewerWindowProbe.h"
#include "WidgetGestures.h"
#include "WindowFixture.h"
#include "tree/SceneTree.h"

using namespace FX;

namespace {

typedef ViewerWindowProbe Probe;

// Searches depth first in listing order: a row, then what lies below it, then its next sibling. A
// name that occurs twice therefore gives the upper row: "quad" is the one under "left". Starting
// from a row other than the first also searches the siblings after it, but not its parents.
FXFoldingItem* findItem(FXFoldingItem* item, const std::string& name) {
  for (; item; item = item->getNext()) {
    // A row's text holds tab-separated columns; only the first one, the name, is compared, and
    // exactly.
    if (FXString(item->getText().before('\t')) == name.c_str()) return item;
    if (FXFoldingItem* inner = findItem(item->getFirst(), name)) return inner;
  }
  return NULL;
}

// A square of side 2 around the origin in the XY plane.
osg::ref_ptr<osg::Geometry> makeQuad(const std::string& name) {
  // Two triangles that share a diagonal, without an index: the corners (-1, -1) and (1, 1) each
  // occur twice, at positions 0 and 3 and at 2 and 4. Moving one of them means changing both
  // entries.
  return makeGeometry(name, {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, -1, 0}, {1, 1, 0}, {-1, 1, 0}});
}

// The shift is along x only, so a quad below it keeps y from -1 to 1.
osg::ref_ptr<osg::MatrixTransform> makeShift(const std::string& name, double x) {
  osg::ref_ptr<osg::MatrixTransform> shift = new osg::MatrixTransform(osg::Matrixd::translate(x, 0, 0));
  shift->setName(name);
  return shift;
}

struct Box {
  int left, top, right, bottom;  // canvas pixels, y downward, inclusive
};

}

// One geode with a square geometry, shown twice: left of the origin under
// the transform "left" and right of it under "right".
class Selection : public WindowFixture {
protected:
  // GoogleTest makes a new fixture object for each test, so these initialisers give every test an
  // unshared scene and an edit in one test cannot reach the next.
  osg::ref_ptr<osg::Group> scene = new osg::Group;
  osg::ref_ptr<osg::MatrixTransform> left = makeShift("left", -3);
  osg::ref_ptr<osg::MatrixTransform> right = makeShift("right", 3);
  osg::ref_ptr<osg::Geode> shared = new osg::Geode;
  osg::ref_ptr<osg::Geometry> quad = makeQuad("quad");

  void SetUp() override {
    WindowFixture::SetUp();
    scene->setName("scene");
    shared->setName("shared");
    shared->addDrawable(quad.get());
    // The same geode gets two parents. An edit of it or of its square shows in both places, while
    // each place has its own rows in the tree.
    left->addChild(shared.get());
    right->addChild(shared.get());
    scene->addChild(left.get());
    scene->addChild(right.get());
    showScene();
    // From 20 units in front both squares are in the picture, with the gap from x = -2 to x = 2 as
    // background between them.
    look(view(0), osg::Vec3d(0, 0, 20), osg::Vec3d(0, 0, 0));
  }

  ViewerFoldingList* tree() const { return window->getSceneTree(); }
  osgViewer::View* view(unsigned int i) const { return canvas()->getView(i); }

  // Show the scene in the tree as a load would.
  void showScene() {
    window->getDocument()->newScene(scene.get());
  }

  // The manipulator takes the camera's placement in the world, which is the inverse of the view
  // matrix that lookAt gives. It hands its matrix to the camera during a frame, so frames are
  // rendered here; without them pixelOf would still project with the former view.
  void look(osgViewer::View* v, const osg::Vec3d& eye, const osg::Vec3d& centre) {
    v->getCameraManipulator()->setByMatrix(osg::Matrixd::inverse(osg::Matrixd::lookAt(eye, centre, osg::Vec3d(0, 1, 0))));
    renderSomeFrames();
  }

  // The canvas pixel (y downward) where the view shows a world point.
  FXPoint pixelOf(osgViewer::View* v, const osg::Vec3d& world) const {
    const osg::Camera* camera = v->getCamera();
    // OSG multiplies row vectors from the left, so the matrices apply in reading order: world to
    // eye, to clip space, to window. The viewport's matrix adds its own offset, which makes the
    // result a canvas position for a view that covers only part of the canvas too.
    const osg::Vec3d window =
        world * camera->getViewMatrix() * camera->getProjectionMatrix() * camera->getViewport()->computeWindowMatrix();
    // OSG counts window y from the bottom and FOX from the top, hence the subtraction from the
    // height.
    return FXPoint(static_cast<FXshort>(std::floor(window.x())),
                   static_cast<FXshort>(canvas()->getHeight() - std::floor(window.y())));
  }

  // The pixels around the view's picture of a world box, with a margin.
  Box boxOf(osgViewer::View* v, const osg::Vec3d& low, const osg::Vec3d& high, int margin = 4) const {
    // Only two opposite corners are projected, which is enough for a flat box that faces the
    // camera. The lower corner has the larger pixel y, so the minimum and maximum are taken anew
    // after projecting.
    const FXPoint a = pixelOf(v, low), b = pixelOf(v, high);
    return {std::min(a.x, b.x) - margin, std::min(a.y, b.y) - margin, std::max(a.x, b.x) + margin,
            std::max(a.y, b.y) + margin};
  }

  // Press and release fall on the same pixel, which is what tells a click from a drag. A failing
  // ASSERT leaves only this helper; the calling test goes on.
  void click(const FXPoint& at) {
    mouse(SEL_LEFTBUTTONPRESS, at.x, at.y);
    mouse(SEL_LEFTBUTTONRELEASE, at.x, at.y);
    ASSERT_TRUE(catchUp());
  }

  // The names of the selected row and the rows above it: the path by which
  // the row reaches its object.
  std::string selectedRow() const { return rowPath(window->getSceneTree()->getSelectedItem()); }

  // Clicks without a modifier, so any other selected rows are given up. Of several rows with the
  // name, the first in listing order is taken.
  void selectRow(const std::string& name) {
    FXFoldingItem* item = findItem(tree()->getFirstItem(), name);
    ASSERT_NE(item, nullptr) << name;
    ASSERT_TRUE(clickTreeRow(tree(), item));
    ASSERT_EQ(window->getSceneTree()->getSelectedItem(), item);
  }

  // Frames come first so that a change of selection or scene made just before is in the pixels
  // read back.
  Image picture() {
    renderSomeFrames(2);
    return readCanvas(canvas());
  }

  // Counts the highlight-coloured pixels in the box, both edges included. The box is clipped to
  // the image, so a margin that reaches over the border does no harm and a box wholly outside
  // counts 0.
  static int highlighted(const Image& image, const Box& box) {
    int count = 0;
    for (int y = std::max(box.top, 0); y <= std::min(box.bottom, image.height - 1); ++y)
      for (int x = std::max(box.left, 0); x <= std::min(box.right, image.width - 1); ++x)
        if (isHighlight(image.at(x, y))) ++count;
    return count;
  }

  static int highlighted(const Image& image) { return highlighted(image, {0, 0, image.width - 1, image.height - 1}); }

  // The quad's x from -1 to 1, shifted by -3, gives -4 to -2; shifted by 3 on the right it gives 2
  // to 4.
  Box leftQuad(osgViewer::View* v) const { return boxOf(v, osg::Vec3d(-4, -1, 0), osg::Vec3d(-2, 1, 0)); }
  Box rightQuad(osgViewer::View* v) const { return boxOf(v, osg::Vec3d(2, -1, 0), osg::Vec3d(4, 1, 0)); }
};

TEST_F(Selection, AClickSelectsTheRowOfTheDrawableOnTheHitsPath) {
  struct Case {
    const char* name;
    osg::Vec3d point;
    std::string expected;
  } cases[] = {
    {"the square on the left", osg::Vec3d(-3.5, 0.5, 0), "scene/left/shared/quad"},
    {"the same square shown on the right", osg::Vec3d(3.2, -0.7, 0), "scene/right/shared/quad"},
    {"the background keeps the selection", osg::Vec3d(0, 0, 0), "scene/right/shared/quad"},
    {"so does the space above a square", osg::Vec3d(-3, 1.3, 0), "scene/right/shared/quad"},
  };
  // Closed rows are opened for the picked one.
  for (FXFoldingItem* item = tree()->getFirstItem(); item; item = item->getBelow()) tree()->collapseTree(item, FALSE);
  // The cases build on each other: the last two click beside the squares, at x = 0 in the gap and
  // at y = 1.3 above the edge at y = 1, and expect the row that the second case chose.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    click(pixelOf(view(0), c.point));
    EXPECT_EQ(selectedRow(), c.expected);
    FXFoldingItem* selected = window->getSceneTree()->getSelectedItem();
    // FOX keeps the selected rows and the current row apart, so both are checked: a pick that set
    // only one would leave the keyboard and the highlight bar on different rows.
    EXPECT_TRUE(tree()->isItemSelected(selected));
    EXPECT_EQ(tree()->getCurrentItem(), selected);
    for (FXFoldingItem* above = selected->getParent(); above; above = above->getParent())
      EXPECT_TRUE(above->isExpanded()) << above->getText().text();
    EXPECT_EQ(PanelsProbe::geometryNameField(window)->getText(), "quad");
  }
}

TEST_F(Selection, AClickIsSeenThroughTheViewUnderThePointer) {
  // The second view covers the top right quarter and looks at the left
  // square; the main view shows only background there.
  window->createView("Second", false, 0.5, 0.5, 0.5, 0.5);
  look(view(1), osg::Vec3d(-3, 0, 8), osg::Vec3d(-3, 0, 0));
  const FXPoint centre(static_cast<FXshort>(canvas()->getWidth() * 3 / 4),
                       static_cast<FXshort>(canvas()->getHeight() / 4));
  click(centre);
  EXPECT_EQ(selectedRow(), "scene/left/shared/quad");
  // The same pixel in the main view alone is background.
  window->removeView(1);
  // Another row is chosen first; otherwise "scene/left/shared/quad" would still be selected from
  // the first click and a kept selection could not be told from a new pick.
  selectRow("scene");
  click(centre);
  EXPECT_EQ(selectedRow(), "scene");
}

TEST_F(Selection, TheCameraStillSeesClicksAndADragTurnsWithoutPicking) {
  osgGA::EventQueue* queue = canvas()->osgViewer::GraphicsWindow::getEventQueue();
  const FXPoint onSquare = pixelOf(view(0), osg::Vec3d(3, 0, 0));
  osgGA::EventQueue::Events discarded;
  // Empties the queue of what earlier steps left, so that the events found below come from this
  // click alone.
  queue->takeEvents(discarded);
  click(onSquare);
  osgGA::EventQueue::Events events;
  // Copied, not taken: the events stay queued for the camera to handle in a later frame.
  queue->copyEvents(events);
  std::vector<osgGA::GUIEventAdapter::EventType> buttons;
  for (auto& event : events)
    if (osgGA::GUIEventAdapter* adapter = event->asGUIEventAdapter())
      if (adapter->getEventType() == osgGA::GUIEventAdapter::PUSH ||
          adapter->getEventType() == osgGA::GUIEventAdapter::RELEASE)
        buttons.push_back(adapter->getEventType());
  EXPECT_EQ(buttons, (std::vector<osgGA::GUIEventAdapter::EventType>{osgGA::GUIEventAdapter::PUSH,
                                                                      osgGA::GUIEventAdapter::RELEASE}));
  EXPECT_EQ(selectedRow(), "scene/right/shared/quad");

  selectRow("scene");
  // Lets the camera use up what is still queued from the clicks, so that the matrix stored next
  // changes only through the drag.
  renderSomeFrames();
  const osg::Matrixd before = view(0)->getCamera()->getViewMatrix();
  const FXPoint start = pixelOf(view(0), osg::Vec3d(-3, 0, 0));
  mouse(SEL_LEFTBUTTONPRESS, start.x, start.y);
  // Ten moves of 20 pixels right and 5 down, 200 and 50 in all. Press and release both lie on a
  // square, so a pick at either end would replace the "scene" row.
  for (int step = 1; step <= 10; ++step) mouse(SEL_MOTION, start.x + 20 * step, start.y + 5 * step);
  mouse(SEL_LEFTBUTTONRELEASE, onSquare.x, onSquare.y);
  renderSomeFrames();
  EXPECT_NE(view(0)->getCamera()->getViewMatrix(), before) << "the drag did not turn the view";
  EXPECT_EQ(selectedRow(), "scene") << "a drag ending on a square picked it";

  // In the Create Viewport mode a click makes no view and picks nothing.
  look(view(0), osg::Vec3d(0, 0, 20), osg::Vec3d(0, 0, 0));
  window->handle(window, FXSEL(SEL_COMMAND, ViewerWindow::ID_CREATE_VIEWPORT), NULL);
  click(onSquare);
  EXPECT_EQ(selectedRow(), "scene");
  // The click has also ended the mode, although it drew no rectangle.
  EXPECT_FALSE(Probe::creatingViewport(window));
}

TEST_F(Selection, TheSelectedObjectIsHighlightedInEveryView) {
  window->createView("Second", false, 0.5, 0.5, 0.5, 0.5);
  look(view(1), osg::Vec3d(-3, 0, 10), osg::Vec3d(-3, 0, 0));
  // The second view's quarter in canvas pixels, inclusive: the right half of the columns and the
  // upper half of the rows.
  const Box secondView = {canvas()->getWidth() / 2, 0, canvas()->getWidth() - 1, canvas()->getHeight() / 2 - 1};
  // The baseline: with no highlighted pixel here, any counted later come from the selection and
  // not from the scene's own colours.
  const Image nothing = picture();
  EXPECT_EQ(highlighted(nothing), 0) << "the scene root is highlighted";

  selectRow("quad");  // the first one listed: the left square
  const Image shown = picture();
  EXPECT_GT(highlighted(shown, leftQuad(view(0))), 100) << "no box around the left square in the main view";
  EXPECT_GT(highlighted(shown, leftQuad(view(1))), 100) << "no box around the left square in the second view";
  EXPECT_EQ(highlighted(shown, rightQuad(view(0))), 0) << "the other use of the geometry is highlighted too";
  // Nothing else is marked: all of it lies around the left square.
  EXPECT_EQ(highlighted(shown), highlighted(shown, leftQuad(view(0))) + highlighted(shown, secondView));

  // The highlight is in none of what the scene holds or the tree lists.
  EXPECT_EQ(scene->getNumChildren(), 2u);
  EXPECT_EQ(shared->getNumDrawables(), 1u);
  int rows = 0;
  for (FXFoldingItem* item = tree()->getFirstItem(); item; item = item->getBelow()) ++rows;
  // The root, and under each of the two transforms four rows: the transform, the geode, the
  // geometry and its primitive set, so 1 + 2 * 4. getBelow walks closed rows too, so the count
  // does not depend on what is open.
  EXPECT_EQ(rows, 9);

  selectRow("scene");
  EXPECT_EQ(highlighted(picture()), 0) << "the root is highlighted";
}

// Ctrl-clicks add rows, in the views and the tree: every selected object
// is boxed, the panels show the one chosen last, a Ctrl-click on a
// selected row takes it away and a plain click leaves one row.
TEST_F(Selection, CtrlClicksChooseSeveralObjectsAndEachIsBoxed) {
  SceneTree* sceneTree = window->getSceneTree();
  click(pixelOf(view(0), osg::Vec3d(-3.5, 0.5, 0)));
  const FXPoint onRight = pixelOf(view(0), osg::Vec3d(3.2, -0.7, 0));
  mouse(SEL_LEFTBUTTONPRESS, onRight.x, onRight.y, CONTROLMASK);
  mouse(SEL_LEFTBUTTONRELEASE, onRight.x, onRight.y, CONTROLMASK);
  ASSERT_TRUE(catchUp());
  // The count shows that the first pick was kept, the path below that the added one became the row
  // shown.
  EXPECT_EQ(sceneTree->selectedRows().size(), 2u);
  EXPECT_EQ(selectedRow(), "scene/right/shared/quad");
  Image both = picture();
  EXPECT_GT(highlighted(both, leftQuad(view(0))), 100) << "the first pick lost its box";
  EXPECT_GT(highlighted(both, rightQuad(view(0))), 100) << "the added pick has no box";

  selectRow("left");
  ASSERT_TRUE(clickTreeRow(tree(), findItem(tree()->getFirstItem(), "right"), CONTROLMASK));
  EXPECT_EQ(sceneTree->selectedRows().size(), 2u);
  EXPECT_EQ(PanelsProbe::matrixNameField(window)->getText(), "right");
  // The same Ctrl-click again: the row is selected now, so it is taken out and "left" remains.
  ASSERT_TRUE(clickTreeRow(tree(), findItem(tree()->getFirstItem(), "right"), CONTROLMASK));
  EXPECT_EQ(sceneTree->selectedRows().size(), 1u);
  EXPECT_EQ(PanelsProbe::matrixNameField(window)->getText(), "left") << "the row chosen before is not shown again";

  // Shift takes the rows from the one clicked before, the clicked one shown.
  selectRow("left");
  ASSERT_TRUE(clickTreeRow(tree(), findItem(tree()->getFirstItem(), "right"), SHIFTMASK));
  FXFoldingItem* leftRow = findItem(tree()->getFirstItem(), "left");
  // The range runs downward from "left", so it takes the rows inside it on the way to "right",
  // while the root above the starting row stays out.
  for (FXFoldingItem* row : {leftRow, leftRow->getFirst(), findItem(tree()->getFirstItem(), "right")})
    EXPECT_TRUE(row->isSelected()) << row->getText().text();
  EXPECT_FALSE(tree()->getFirstItem()->isSelected());
  EXPECT_EQ(PanelsProbe::matrixNameField(window)->getText(), "right");

  ASSERT_TRUE(clickTreeRow(tree(), findItem(tree()->getFirstItem(), "left")));
  EXPECT_EQ(sceneTree->selectedRows().size(), 1u);
  EXPECT_EQ(selectedRow(), "scene/left");
  EXPECT_EQ(highlighted(picture(), rightQuad(view(0))), 0) << "a plain click kept the other box";

  // The keys go on selecting the row they go to, with Ctrl too; Shift takes
  // the rows on the way.
  const auto press = [this](FXuint code, FXuint state) {
    FXEvent event = FXEvent();
    event.type = SEL_KEYPRESS;
    event.code = code;
    event.state = state;
    tree()->handle(tree(), FXSEL(SEL_KEYPRESS, 0), &event);
  };
  press(KEY_Down, CONTROLMASK);
  EXPECT_EQ(selectedRow(), "scene/left/shared");
  EXPECT_EQ(sceneTree->selectedRows().size(), 1u);
  // The step before left only "shared" selected, so going down with Shift adds "quad" and makes
  // two.
  press(KEY_Down, SHIFTMASK);
  EXPECT_EQ(selectedRow(), "scene/left/shared/quad");
  EXPECT_EQ(sceneTree->selectedRows().size(), 2u);
  ASSERT_TRUE(clickTreeRow(tree(), findItem(tree()->getFirstItem(), "left")));

  // As with one row only ever selected, a click on the selected row leaves
  // its panel as it is.
  PanelsProbe::matrixNameField(window)->setText("typed");
  ASSERT_TRUE(clickTreeRow(tree(), findItem(tree()->getFirstItem(), "left")));
  EXPECT_EQ(PanelsProbe::matrixNameField(window)->getText(), "typed");
}

// A row below another selected one goes with it; what one row refuses,
// several refuse, saying how many of them.
TEST_F(Selection, EditsOfSeveralRowsActOnceAndRefuseAsForOne) {
  SceneTree* sceneTree = window->getSceneTree();
  const auto status = [this] {
    return std::string(Probe::statusBar(window)->getStatusLine()->getNormalText().text());
  };
  selectRow("left");
  ASSERT_TRUE(clickTreeRow(tree(), findItem(tree()->getFirstItem(), "quad"), CONTROLMASK));
  ASSERT_TRUE(clickTreeRow(tree(), findItem(tree()->getFirstItem(), "right"), CONTROLMASK));
  // Three rows are selected, but the quad lies below "left" and goes with it, so two objects are
  // deleted and the message counts 2.
  window->handle(window, FXSEL(SEL_COMMAND, ViewerWindow::ID_DELETE), NULL);
  EXPECT_EQ(scene->getNumChildren(), 0u);
  EXPECT_EQ(status(), "Deleted 2 objects");
  // A single undo has to bring both transforms back and leave the document unmodified; a deletion
  // recorded row by row would need two.
  window->getDocument()->getHistory().undo();
  EXPECT_EQ(scene->getNumChildren(), 2u);
  EXPECT_EQ(shared->getNumDrawables(), 1u);
  EXPECT_FALSE(window->getDocument()->isModified()) << "more than one step";

  // The top row holds the others: they go with it, and it is refused alone.
  selectRow("scene");
  ASSERT_TRUE(clickTreeRow(tree(), findItem(tree()->getFirstItem(), "left"), CONTROLMASK));
  window->handle(window, FXSEL(SEL_COMMAND, ViewerWindow::ID_DELETE), NULL);
  // "left" lies below the root, so only the root remains to be judged, and the message comes
  // without a count of rows.
  EXPECT_EQ(status(), "The top row holds the whole scene: it cannot be deleted.");
  EXPECT_EQ(scene->getNumChildren(), 2u);

  // The quad below "right" is needed: the one below "left" would be covered by the selected "left"
  // and no longer count as a row of its own.
  FXFoldingItem* quadRow = findItem(findItem(tree()->getFirstItem(), "right"), "quad");
  ASSERT_NE(quadRow, nullptr);
  // Opened so that the primitive set's row below it is on show for the click.
  tree()->expandTree(quadRow, FALSE);
  selectRow("left");
  ASSERT_TRUE(clickTreeRow(tree(), quadRow->getFirst(), CONTROLMASK));
  ASSERT_EQ(sceneTree->selectedRows().size(), 2u);
  // "left" alone could be duplicated, the primitive set could not. The edit is all or nothing: one
  // refused row of two leaves the scene with its 2 children.
  window->handle(window, FXSEL(SEL_COMMAND, ViewerWindow::ID_DUPLICATE), NULL);
  EXPECT_EQ(status(), "1 of the 2 selected rows: Only nodes and drawables can be duplicated.");
  EXPECT_EQ(scene->getNumChildren(), 2u);
  EXPECT_FALSE(window->getDocument()->getHistory().canUndo()) << "a refused edit took a step";
}

TEST_F(Selection, TheHighlightFollowsAVertexEditAndAReparent) {
  selectRow("quad");
  // The square's top right corner moves up to y = 3.
  const Box raisedCorner = boxOf(view(0), osg::Vec3d(-3.5, 2.9, 0), osg::Vec3d(-2.5, 3.1, 0), 2);
  EXPECT_EQ(highlighted(picture(), raisedCorner), 0);
  // Positions 2 and 4 are the same corner, once in each triangle.
  osg::Vec3Array* vertices = static_cast<osg::Vec3Array*>(quad->getVertexArray());
  (*vertices)[2] = (*vertices)[4] = osg::Vec3(1, 3, 0);
  // The array is marked so that its new values are sent to the graphics card, and the geometry so
  // that its cached bounds are computed again. Both are needed: drawing uses the first, a box made
  // from the bounds the second.
  vertices->dirty();
  quad->dirtyBound();
  canvas()->requestFrame();
  EXPECT_GT(highlighted(picture(), raisedCorner), 10) << "the box did not grow with the geometry";

  // The transform "left" moves below "right": it ends up around the origin.
  selectRow("left");
  // The shifts add up, -3 + 3 = 0, so the square is expected at x from -1 to 1, with y up to 3
  // from the raised corner.
  const Box origin = boxOf(view(0), osg::Vec3d(-1, -1, 0), osg::Vec3d(1, 3, 0));
  EXPECT_EQ(highlighted(picture(), origin), 0);
  Probe::reparentSelection(window, findItem(tree()->getFirstItem(), "right"));
  ASSERT_EQ(selectedRow(), "scene/right/left");
  const Image moved = picture();
  EXPECT_GT(highlighted(moved, origin), 100) << "the box did not follow the reparent";
  EXPECT_EQ(highlighted(moved, leftQuad(view(0))), 0) << "the box stayed where the object was";
}

TEST_F(Selection, ASaveWithTheHighlightShownWritesTheSameBytes) {
  const std::string plain = testHome() + "/plain.osg", highlighted = testHome() + "/highlighted.osg";
  ASSERT_TRUE(window->saveScene(plain.c_str()));
  selectRow("shared");
  // The local string named highlighted hides the member function, hence the qualified call. The
  // check makes sure that there is a highlight on show while the second file is written.
  ASSERT_GT(Selection::highlighted(picture()), 0);
  ASSERT_TRUE(window->saveScene(highlighted.c_str()));
  EXPECT_EQ(contents(highlighted), contents(plain));
}

TEST_F(Selection, FrameSelectedFillsTheViewWithTheObjectFromTheSameDirection) {
  // An oblique view aimed away from the square, so that keeping the direction and centring the
  // object are both real changes to check.
  look(view(0), osg::Vec3d(12, 9, 30), osg::Vec3d(2, 0, 0));
  selectRow("quad");
  const osg::Camera* camera = view(0)->getCamera();
  osg::Vec3d eye, centre, up;
  camera->getViewMatrixAsLookAt(eye, centre, up);
  const osg::Vec3d direction = centre - eye;
  window->handle(window, FXSEL(SEL_COMMAND, ViewerWindow::ID_FRAME_SELECTED), NULL);
  renderSomeFrames();
  osg::Vec3d newEye, newCentre, newUp;
  camera->getViewMatrixAsLookAt(newEye, newCentre, newUp);
  const osg::Vec3d newDirection = newCentre - newEye;
  // Framing changes the distance, so the directions are compared as unit vectors; the length of
  // their difference is 0 when they agree.
  EXPECT_NEAR((direction / direction.length() - newDirection / newDirection.length()).length(), 0.0, 1e-6);

  // The bounding sphere of the left square: in the middle, nearly as high
  // as the view, all of it inside.
  const osg::Vec3d sphereCentre(-3, 0, 0);
  // From the middle of a square of side 2 to a corner: the square root of 1 + 1, about 1.41.
  const double radius = std::sqrt(2.0);
  const FXPoint middle = pixelOf(view(0), sphereCentre);
  EXPECT_NEAR(middle.x, canvas()->getWidth() / 2, 2);
  EXPECT_NEAR(middle.y, canvas()->getHeight() / 2, 2);
  // The view looks down at a slant, so the sphere's highest and lowest points on the screen lie
  // along the camera's up vector, not along world y.
  const osg::Vec3d cameraUp = newUp / newUp.length();
  const FXPoint top = pixelOf(view(0), sphereCentre + cameraUp * radius);
  const FXPoint bottom = pixelOf(view(0), sphereCentre - cameraUp * radius);
  EXPECT_GT(top.y, 0);
  EXPECT_LT(bottom.y, canvas()->getHeight());
  EXPECT_GT(bottom.y - top.y, canvas()->getHeight() * 0.7);
}

TEST_F(Selection, TheStatusLineShowsThePathAndWhatTheRowHolds) {
  FXStatusLine* status = Probe::statusBar(window)->getStatusLine();
  const struct {
    const char* row;
    const char* expected;
  } cases[] = {
    {"scene", "scene  (2 children)"},
    {"shared", "scene / left / shared  (1 drawable)"},
    {"quad", "scene / left / shared / quad  (6 vertices, 2 primitives)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    selectRow(c.row);
    EXPECT_EQ(status->getNormalText(), c.expected);
  }
  PanelsProbe::nodeNameField(window)->setText("renamed", FALSE);
  selectRow("shared");
  PanelsProbe::nodeNameField(window)->setText("renamed", FALSE);
  // Setting the text with FALSE tells nobody; Return is what commits the name. The geode hangs
  // below both transforms, so the edit counts 2 places while the path names the one selected.
  pressReturn(PanelsProbe::nodeNameField(window));
  EXPECT_EQ(status->getNormalText(), "scene / left / renamed  (1 drawable)  (shared: the edit changes 2 places)");
}

// Rows: scene, Alpha One (closed), inner, alpha two, its TRIANGLES, Beta.
class Find : public Selection {
protected:
  void SetUp() override {
    // Calls the window fixture's SetUp and not that of Selection, so the scene group is still
    // empty and gets only the groups made here.
    WindowFixture::SetUp();
    scene->setName("scene");
    osg::ref_ptr<osg::Group> alpha = new osg::Group;
    alpha->setName("Alpha One");
    osg::ref_ptr<osg::Geode> inner = new osg::Geode;
    inner->setName("inner");
    inner->addDrawable(makeGeometry("alpha two", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}).get());
    alpha->addChild(inner.get());
    osg::ref_ptr<osg::Group> beta = new osg::Group;
    beta->setName("Beta");
    beta->addChild(new osg::Group);   // unnamed: its row reads "<anonymous>"
    scene->addChild(alpha.get());
    scene->addChild(beta.get());
    showScene();
    // Closed so that the match inside it can be reached only if the search looks into closed rows
    // and opens them.
    tree()->collapseTree(findItem(tree()->getFirstItem(), "Alpha One"), FALSE);
  }

  FXTextField* field() const { return Probe::findField(window); }
};

TEST_F(Find, TypingAndReturnSelectTheNextMatchingRow) {
  window->handle(window, FXSEL(SEL_COMMAND, ViewerWindow::ID_FIND), NULL);
  // Each FOX window knows only its own child with the focus, so the chain is followed down to the
  // innermost one.
  FXWindow* focus = window;
  while (focus->getFocus()) focus = focus->getFocus();
  EXPECT_EQ(focus, field()) << "Find does not put the focus in the field";

  // Kept before any search, as the field's colour is how a failed search is told from a successful
  // one.
  const FXColor normal = field()->getBackColor();
  enum Action { TYPE, RETURN };
  // The steps run in order, each from the selection and the text the one before left. A Return
  // step has no text of its own and repeats the search for what is in the field.
  const struct Step {
    const char* name;
    Action action;
    const char* text;
    std::string expected;
    bool matches;
  } steps[] = {
    {"the first match after the root, ignoring case", TYPE, "ALPHA", "scene/Alpha One", true},
    {"Return: the next one, inside the closed row", RETURN, "", "scene/Alpha One/inner/alpha two", true},
    {"Return at the last match wraps to the first", RETURN, "", "scene/Alpha One", true},
    {"a longer text that the row still holds keeps it", TYPE, "alpha o", "scene/Alpha One", true},
    {"no match leaves the selection", TYPE, "alpha oz", "scene/Alpha One", false},
    {"the type column is not searched", TYPE, "osg::", "scene/Alpha One", false},
    {"a primitive set's mode is no name", TYPE, "triangles", "scene/Alpha One", false},
    {"nor is the label of an unnamed row", TYPE, "anonym", "scene/Alpha One", false},
    {"a match again", TYPE, "bet", "scene/Beta", true},
    {"Return with a single match stays", RETURN, "", "scene/Beta", true},
  };
  // For example, "alpha o" keeps "Alpha One", as the selected row itself still matches; "alpha oz"
  // matches no row, so the selection stays and the colour changes.
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    if (step.action == TYPE)
      field()->setText(step.text, TRUE);
    else
      pressReturn(field());
    ASSERT_TRUE(catchUp());
    EXPECT_EQ(selectedRow(), step.expected);
    FXFoldingItem* selected = window->getSceneTree()->getSelectedItem();
    EXPECT_TRUE(tree()->isItemSelected(selected));
    for (FXFoldingItem* above = selected->getParent(); above; above = above->getParent())
      EXPECT_TRUE(above->isExpanded());
    EXPECT_EQ(field()->getBackColor() == normal, step.matches);
  }
}

TEST_F(Find, TheSearchStartsAfterARowChosenInTheTree) {
  tree()->expandTree(findItem(tree()->getFirstItem(), "Alpha One"), FALSE);
  selectRow("inner");
  // From "inner", which has no "a", the next match is "alpha two". A search from the top would
  // have stopped at "Alpha One".
  field()->setText("a", TRUE);
  EXPECT_EQ(selectedRow(), "scene/Alpha One/inner/alpha two");
  selectRow("Beta");
  // "Beta" holds an "a" but no "al", so the search runs past the end and starts again at the top,
  // where "Alpha One" is the first match.
  field()->setText("al", TRUE);
  EXPECT_EQ(selectedRow(), "scene/Alpha One");
  pressReturn(field());
  EXPECT_EQ(selectedRow(), "scene/Alpha One/inner/alpha two");
}
