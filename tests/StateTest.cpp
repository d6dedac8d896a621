/*
 * Checks the state panel against a small scene built in memory: what its own and applied lists
 * show for a selected object, which buttons are enabled, and what each command does to the
 * object's state set. The fixture hands its objects to the document, which edits those very
 * objects, so tests compare both the panel's rows and the fixture's pointers after a command. A
 * test selects an object in the tree, makes a row current, sends a command and then reads the
 * result. Undo is checked against the rows or values from before the edit.
 */
#include <algorithm>
#include <osg/BlendFunc>
#include <osg/CullFace>
#include <osg/Geode>
#include <osg/Material>
#include <osg/Program>
#include <osg/Texture2D>
#include <osg/Uniform>

#include "ModalResponder.h"
#include "SampleScenes.h"
#include "ViewerWindowProbe.h"
#include "WidgetGestures.h"
#include "WindowFixture.h"
#include "tree/SceneTree.h"

using namespace FX;

namespace {

typedef ViewerWindowProbe Probe;
using osg::StateAttribute;

// The line break is there on purpose for the list test: the panel shows it as one space, so with
// the two spaces of indent the expected row has three spaces after the brace.
const char* const VERTEX_SOURCE = "void main() {\n  gl_Position = ftransform();\n}";
const char* const FRAGMENT_SOURCE = "void main() { gl_FragColor = vec4(1.0); }";

// A size of 0 gives an image with a file name but no pixels, which the panel lists as missing. A
// size of 8 allocates 8 x 8 x 3 = 192 bytes, all set to 200. The returned texture holds the
// reference that keeps the image alive.
osg::ref_ptr<osg::Texture2D> texture(const char* file, int size) {
  osg::ref_ptr<osg::Image> image = new osg::Image;
  if (size > 0) {
    image->allocateImage(size, size, 1, GL_RGB, GL_UNSIGNED_BYTE);
    std::fill(image->data(), image->data() + image->getTotalSizeInBytes(), 200);
  }
  image->setFileName(file);
  return new osg::Texture2D(image.get());
}

// Every row of a list as its text, details indented below their entry's.
std::vector<std::string> rowsOf(FXFoldingList* list) {
  std::vector<std::string> rows;
  // This walks the items, not what is visible, so the details of closed entries are listed too. It
  // goes two levels deep, entries and their details.
  for (FXFoldingItem* item = list->getFirstItem(); item; item = item->getNext()) {
    rows.push_back(item->getText().text());
    for (FXFoldingItem* detail = item->getFirst(); detail; detail = detail->getNext())
      rows.push_back(std::string("  ") + detail->getText().text());
  }
  return rows;
}

// The title is matched as a prefix, and an entry is tried before its details and before the next
// entry; the first match wins. So "GL_LIGHTING" finds the mode whatever its value, and
// "Image\tbricks.png" finds a detail under unit 0's texture.
FXFoldingItem* rowTitled(FXFoldingList* list, const std::string& title) {
  for (FXFoldingItem* item = list->getFirstItem(); item; item = item->getNext()) {
    if (std::string(item->getText().text()).find(title) == 0) return item;
    for (FXFoldingItem* detail = item->getFirst(); detail; detail = detail->getNext())
      if (std::string(detail->getText().text()).find(title) == 0) return detail;
  }
  return NULL;
}

}

// Top (lighting off override, blend on) / Middle (lighting on, cull face
// protected) / Leaf, a geode without state / Shape, a geometry with a bit
// of everything.
class StatePanels : public WindowFixture {
protected:
  osg::ref_ptr<osg::Group> top = new osg::Group, middle = new osg::Group;
  osg::ref_ptr<osg::Geode> leaf = new osg::Geode;
  osg::ref_ptr<osg::Geometry> shape;
  osg::ref_ptr<osg::Material> material = new osg::Material;

  void SetUp() override {
    WindowFixture::SetUp();
    top->setName("Top");
    middle->setName("Middle");
    leaf->setName("Leaf");
    shape = makeGeometry("Shape", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    top->addChild(middle.get());
    middle->addChild(leaf.get());
    leaf->addDrawable(shape.get());

    osg::StateSet* topState = top->getOrCreateStateSet();
    // OVERRIDE beats the plain ON that Middle sets below, so Leaf gets lighting off from Top.
    // Shape's own ON is PROTECTED and withstands the override, so Shape gets lighting on from
    // itself.
    topState->setMode(GL_LIGHTING, StateAttribute::OFF | StateAttribute::OVERRIDE);
    topState->setMode(GL_BLEND, StateAttribute::ON);
    osg::StateSet* middleState = middle->getOrCreateStateSet();
    middleState->setMode(GL_LIGHTING, StateAttribute::ON);
    middleState->setAttributeAndModes(new osg::CullFace(osg::CullFace::BACK),
                                      StateAttribute::ON | StateAttribute::PROTECTED);
    osg::StateSet* shapeState = shape->getOrCreateStateSet();
    shapeState->setMode(GL_LIGHTING, StateAttribute::ON | StateAttribute::PROTECTED);
    shapeState->setMode(GL_BLEND, StateAttribute::OFF);
    material->setDiffuse(osg::Material::FRONT_AND_BACK, osg::Vec4(1, 0.5f, 0, 1));
    shapeState->setAttribute(material.get());
    // Setting the modes as well turns on GL_TEXTURE_2D for the unit, which gives each texture a
    // mode row besides its attribute row.
    shapeState->setTextureAttributeAndModes(0, texture("bricks.png", 8).get());
    shapeState->setTextureAttributeAndModes(1, texture("gone.png", 0).get());
    // Set without its modes, because setAttributeAndModes would turn GL_BLEND on and undo the OFF
    // set above, which the tests expect to find.
    shapeState->setAttribute(new osg::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA));
    osg::ref_ptr<osg::Program> program = new osg::Program;
    program->addShader(new osg::Shader(osg::Shader::VERTEX, VERTEX_SOURCE));
    program->addShader(new osg::Shader(osg::Shader::FRAGMENT, FRAGMENT_SOURCE));
    shapeState->setAttribute(program.get());
    shapeState->addUniform(new osg::Uniform("opacity", 0.5f));
    // The scene is handed over once its state is complete, so the history that the tests undo
    // holds their own edits alone.
    window->getDocument()->newScene(top.get());
  }

  StatePanel* panel() const { return Probe::statePanel(window); }

  // A failed assertion here leaves this helper but not the test that called it. The panel's lists
  // follow the selection at once; the tests read them without waiting.
  void select(const osg::Object* object) {
    SceneTree* tree = window->getSceneTree();
    FXFoldingItem* row = tree->rowShowing(object);
    ASSERT_NE(row, nullptr);
    tree->selectRow(row);
    ASSERT_EQ(tree->getSelectedItem(), row);
  }

  // Make a row of the own list current, as a click on it does.
  void pick(const std::string& title) {
    FXFoldingList* list = panel()->getOwnList();
    panel()->getTabs()->setCurrent(0);
    FXFoldingItem* row = rowTitled(list, title);
    ASSERT_NE(row, nullptr) << title;
    // The row is made current and selected, both with notification, so the panel hears of it as it
    // would of a click. The catchUp that follows lets the buttons update for the new row.
    list->setCurrentItem(row, TRUE);
    list->selectItem(row, TRUE);
    ASSERT_TRUE(catchUp());
  }

  // The command goes straight to the panel and not through a button, so it is sent even when that
  // button is disabled. Whether buttons are enabled is tested apart.
  void command(FXSelector id) { panel()->handle(NULL, FXSEL(SEL_COMMAND, id), NULL); }
};

// What the panel lists for each object of the path: its own state, and the
// state that applies with the path of the ancestor each entry comes from,
// then what the views add.
TEST_F(StatePanels, ListsTheOwnAndTheAppliedStateOfTheSelectedObject) {
  // The last column of an applied row names where the value comes from. A path of two names is
  // written in full, while Shape's path of four keeps its last three after "...". For Shape just
  // the modes are listed here, and for Leaf the one inherited attribute too.
  const struct Case {
    const osg::Object* object;
    std::vector<std::string> own;
    std::vector<std::string> applied;
  } cases[] = {
      {shape.get(),
       {"GL_LIGHTING\ton protected",
        "GL_BLEND\toff",
        "Unit 0 GL_TEXTURE_2D\ton",
        "Unit 1 GL_TEXTURE_2D\ton",
        "osg::Material\tdiffuse 1, 0.5, 0, 1",
        "  Ambient\t0.2, 0.2, 0.2, 1",
        "  Diffuse\t1, 0.5, 0, 1",
        "  Specular\t0, 0, 0, 1",
        "  Emission\t0, 0, 0, 1",
        "  Shininess\t0",
        "  Colour mode\tOFF",
        "osg::BlendFunc\tSRC_ALPHA, ONE_MINUS_SRC_ALPHA",
        "  Source\tSRC_ALPHA",
        "  Destination\tONE_MINUS_SRC_ALPHA",
        "osg::Program\t2 shaders",
        "  VERTEX shader\tvoid main() {   gl_Position = ftransform(); }",
        std::string("  FRAGMENT shader\t") + FRAGMENT_SOURCE,
        "Unit 0 osg::Texture2D\tbricks.png, 8 x 8",
        "  Image\tbricks.png",
        "  Size\t8 x 8 pixels",
        "  Pixel format\tGL_RGB",
        "  Wrap\tS CLAMP, T CLAMP, R CLAMP",
        "  Filter\tmin LINEAR_MIPMAP_LINEAR, mag LINEAR",
        "Unit 1 osg::Texture2D\tmissing: gone.png",
        "  Image\tmissing: gone.png",
        "  Wrap\tS CLAMP, T CLAMP, R CLAMP",
        "  Filter\tmin LINEAR_MIPMAP_LINEAR, mag LINEAR",
        "Uniform opacity\tfloat 0.5",
        "  Type\tfloat",
        "  Value\t0.5"},
       {"GL_CULL_FACE\ton protected\tTop / Middle", "GL_LIGHTING\ton protected\t... / Middle / Leaf / Shape",
        "GL_BLEND\toff\t... / Middle / Leaf / Shape", "Unit 0 GL_TEXTURE_2D\ton\t... / Middle / Leaf / Shape",
        "Unit 1 GL_TEXTURE_2D\ton\t... / Middle / Leaf / Shape"}},
      {leaf.get(),
       {"No state of its own"},
       {"GL_CULL_FACE\ton protected\tTop / Middle", "GL_LIGHTING\toff override\tTop", "GL_BLEND\ton\tTop",
        "osg::CullFace protected\tBACK\tTop / Middle", "  Faces\tBACK"}},
      {top.get(),
       {"GL_LIGHTING\toff override", "GL_BLEND\ton"},
       {"GL_LIGHTING\toff override\tTop", "GL_BLEND\ton\tTop", "GL_DEPTH_TEST\ton\tthe view's camera (global defaults)",
        "GL_LIGHT0\ton\tthe view's headlight"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object->getName());
    select(c.object);
    EXPECT_EQ(panel()->getOwner(), c.object);
    EXPECT_EQ(rowsOf(panel()->getOwnList()), c.own);
    const std::vector<std::string> applied = rowsOf(panel()->getAppliedList());
    // The applied lists go on with attributes and what the views add; the
    // modes show where each value comes from.
    ASSERT_GE(applied.size(), c.applied.size());
    // Just the leading rows are compared: for Leaf the first five, whatever follows them. The size
    // check above keeps the end of this range inside the list.
    EXPECT_EQ(std::vector<std::string>(applied.begin(), applied.begin() + c.applied.size()), c.applied);
  }
}

// Colours come with swatches and a texture's image with its picture; the
// entries' rows start closed, their details one click away.
TEST_F(StatePanels, ShowsSwatchesAndPicturesWithDetailsFoldedAway) {
  select(shape.get());
  FXFoldingList* list = panel()->getOwnList();
  FXFoldingItem* materialRow = rowTitled(list, "osg::Material");
  ASSERT_NE(materialRow, nullptr);
  EXPECT_FALSE(materialRow->isExpanded());
  ASSERT_NE(materialRow->getClosedIcon(), nullptr);
  // The diffuse colour 1, 0.5, 0 becomes 255, 127, 0, since 0.5 x 255 = 127.5 is cut down, not
  // rounded up. The closed material row shows the same swatch as its Diffuse detail.
  EXPECT_EQ(materialRow->getClosedIcon()->getPixel(5, 5), FXRGB(255, 127, 0));
  FXFoldingItem* diffuse = rowTitled(list, "Diffuse\t");
  ASSERT_NE(diffuse, nullptr);
  EXPECT_EQ(diffuse->getParent(), materialRow);
  ASSERT_NE(diffuse->getClosedIcon(), nullptr);
  EXPECT_EQ(diffuse->getClosedIcon()->getPixel(5, 5), FXRGB(255, 127, 0));
  FXFoldingItem* image = rowTitled(list, "Image\tbricks.png");
  ASSERT_NE(image, nullptr);
  ASSERT_NE(image->getClosedIcon(), nullptr);
  EXPECT_EQ(image->getClosedIcon()->getWidth(), 8);
  // The image of unit 1 has no pixels to draw, so its row carries no icon.
  EXPECT_EQ(rowTitled(list, "Image\tmissing")->getClosedIcon(), nullptr);
}

// The buttons edit the selected object's own state, one step each; an
// undo brings the list back as it was.
TEST_F(StatePanels, ButtonsTurnModesAndRemoveUnitsAndStateOneStepEach) {
  select(shape.get());
  const std::vector<std::string> before = rowsOf(panel()->getOwnList());

  pick("GL_BLEND\toff");
  command(StatePanel::ID_ON);
  EXPECT_NE(rowTitled(panel()->getOwnList(), "GL_BLEND\ton"), nullptr);
  // The row is looked up again by its new text. Staying current matters to the user of the
  // buttons: below, Inherit follows Off without another pick.
  EXPECT_EQ(panel()->getOwnList()->getCurrentItem(), rowTitled(panel()->getOwnList(), "GL_BLEND\ton"))
      << "the edited row stays current";
  EXPECT_EQ(shape->getStateSet()->getMode(GL_BLEND), static_cast<unsigned int>(StateAttribute::ON));

  pick("GL_LIGHTING\ton protected");
  command(StatePanel::ID_OFF);
  // Turning a mode off changes its value and keeps its protected flag.
  EXPECT_NE(rowTitled(panel()->getOwnList(), "GL_LIGHTING\toff protected"), nullptr);
  command(StatePanel::ID_INHERIT);
  EXPECT_EQ(rowTitled(panel()->getOwnList(), "GL_LIGHTING"), nullptr);

  // A detail row is enough to tell the panel which unit is meant; the texture's own row need not
  // be current.
  pick("Image\tbricks.png");
  command(StatePanel::ID_REMOVE_UNIT);
  // The prefix covers both the unit's mode row and its texture row, so both must be gone.
  EXPECT_EQ(rowTitled(panel()->getOwnList(), "Unit 0"), nullptr);
  EXPECT_NE(rowTitled(panel()->getOwnList(), "Unit 1 osg::Texture2D"), nullptr);

  command(StatePanel::ID_REMOVE_STATE);
  EXPECT_EQ(rowsOf(panel()->getOwnList()), std::vector<std::string>{"No state of its own"});
  EXPECT_EQ(shape->getStateSet(), nullptr);

  // One undo for each command above: On, Off, Inherit, remove unit and remove state. Five steps
  // must lead back to an unmodified document, so a command that recorded two steps or none would
  // show here.
  for (int step = 0; step < 5; ++step) window->getDocument()->getHistory().undo();
  EXPECT_FALSE(window->getDocument()->isModified());
  EXPECT_EQ(rowsOf(panel()->getOwnList()), before);
  EXPECT_EQ(window->getSceneTree()->getSelectedItem(), window->getSceneTree()->rowShowing(shape.get()));
}

// A mode that the object inherits is turned on in its own state; Inherit
// and the removals wait for something of its own to act on.
TEST_F(StatePanels, TheButtonsAreEnabledForWhatTheSelectedRowIs) {
  select(leaf.get());
  catchUp();
  panel()->getTabs()->setCurrent(1);
  FXFoldingList* applied = panel()->getAppliedList();
  FXFoldingItem* lighting = rowTitled(applied, "GL_LIGHTING\toff override");
  ASSERT_NE(lighting, nullptr);
  applied->setCurrentItem(lighting, TRUE);
  applied->selectItem(lighting, TRUE);
  // Looks for the button among the children of the panel's direct children. catchUp runs before
  // the state is read, so that the button has had its update for the current row.
  const auto enabled = [this](FXSelector id) {
    FXButton* button = NULL;
    for (FXWindow* w = panel()->getFirst(); w && !button; w = w->getNext())
      for (FXWindow* b = w->getFirst(); b; b = b->getNext())
        if (dynamic_cast<FXButton*>(b) && b->getSelector() == id) button = static_cast<FXButton*>(b);
    EXPECT_TRUE(catchUp());
    return button && button->isEnabled();
  };
  EXPECT_TRUE(enabled(StatePanel::ID_ON));
  EXPECT_TRUE(enabled(StatePanel::ID_OFF));
  EXPECT_FALSE(enabled(StatePanel::ID_INHERIT));
  EXPECT_FALSE(enabled(StatePanel::ID_EDIT));
  EXPECT_FALSE(enabled(StatePanel::ID_REMOVE_UNIT));
  EXPECT_FALSE(enabled(StatePanel::ID_REMOVE_STATE));
  // Leaf had no state set, so the command has to create one. The new mode is a plain ON: the
  // override flag of the inherited row is not copied.
  command(StatePanel::ID_ON);
  ASSERT_NE(leaf->getStateSet(), nullptr);
  EXPECT_EQ(leaf->getStateSet()->getMode(GL_LIGHTING), static_cast<unsigned int>(StateAttribute::ON));
  EXPECT_TRUE(enabled(StatePanel::ID_REMOVE_STATE));
}

// Edit... on a colour runs the colour dialog; the material changes as one
// step, and undo gives the colour back.
TEST_F(StatePanels, TheColourDialogChangesAMaterialColour) {
  select(shape.get());
  FXFoldingList* list = panel()->getOwnList();
  // Opened first so that the check after the edit can tell whether the refreshed list keeps the
  // entry open.
  list->expandTree(rowTitled(list, "osg::Material"), FALSE);
  pick("Diffuse\t");
  // The responder must exist before the command is sent, because the dialog is answered while the
  // command is still running.
  ModalResponder responder([](FXTopWindow* dialog) {
    FXColorDialog* colours = dynamic_cast<FXColorDialog*>(dialog);
    ASSERT_NE(colours, nullptr);
    colours->setRGBA(FXRGB(0, 0, 255));
    colours->handle(colours, FXSEL(SEL_COMMAND, FXDialogBox::ID_ACCEPT), NULL);
  });
  command(StatePanel::ID_EDIT);
  ASSERT_EQ(responder.answered(), 1u);
  EXPECT_EQ(responder.titles[0], "Diffuse Color");
  // FXRGB gives an opaque colour, so 0, 0, 255 arrives as 0, 0, 1 with alpha 1. The fixture's own
  // material is read, which shows that the edit changes that object and does not replace it.
  EXPECT_EQ(material->getDiffuse(osg::Material::FRONT), osg::Vec4(0, 0, 1, 1));
  EXPECT_NE(rowTitled(list, "osg::Material\tdiffuse 0, 0, 1, 1"), nullptr);
  EXPECT_TRUE(rowTitled(list, "osg::Material")->isExpanded()) << "the open entry stays open";
  window->getDocument()->getHistory().undo();
  EXPECT_EQ(material->getDiffuse(osg::Material::FRONT), osg::Vec4(1, 0.5f, 0, 1));
}
