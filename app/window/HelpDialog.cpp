/*
 * Builds a dialog of three titled boxes, each a two-column table of keys or gestures and what they
 * do. The constructor gets the rows from viewKeys, mouseGestures and menuShortcuts and hands each
 * list to addColumn, which makes the labels. The three row functions are static and make no
 * widgets, so they can be called without a dialog. Some rows are asked of the view handler or the
 * menus; those written out as text must be changed by hand when the behaviour changes.
 */
#include "window/HelpDialog.h"
#include "views/ViewStateManipulator.h"

#include <cctype>
#include <osg/StateSet>

using namespace FX;

// The message map is empty because the Close button sends ID_ACCEPT, which FXDialogBox itself
// handles.
FXIMPLEMENT(HelpDialog, FXDialogBox, NULL, 0)

namespace {

// A key of the views as the menus write keys: its capital, or its name.
std::string keyName(int key) {
  // A blank would be invisible in the table, so it is spelled out.
  if (key == ' ') return "Space";
  // The key must fit an unsigned char, as toupper requires; 'l' becomes "L".
  return std::string(1, static_cast<char>(std::toupper(key)));
}

// A menu command's label without its mnemonic.
std::string label(const FXString& text) {
  FXString plain = text;
  // substitute changes the string in place, hence the copy; TRUE replaces all matches, so "&Open"
  // becomes "Open".
  plain.substitute("&", "", TRUE);
  return plain.text();
}

}

std::vector<HelpDialog::Row> HelpDialog::viewKeys(int statsKey) {
  // The views' handler of their look, with the keys it answers.
  osg::ref_ptr<osg::StateSet> state = new osg::StateSet;
  // Made only to be asked for its keys: it works on a state set of its own, not a view's, and both
  // are released on return.
  osg::ref_ptr<ViewStateManipulator> look = new ViewStateManipulator(state.get());
  return {
    {keyName(look->getKeyEventCyclePolygonMode()), "Polygons filled, as lines, as points, in turn"},
    {keyName(look->getKeyEventToggleLighting()), "Lighting on or off"},
    {keyName(look->getKeyEventToggleTexturing()), "Textures on or off"},
    {keyName(look->getKeyEventToggleBackfaceCulling()), "Back faces left out or drawn"},
    {keyName(statsKey), "Frame rate, then the views' figures, then none"},
    {"Space", "Camera back to its home position"},
    {"Del", "Delete the selected element"},
    {"H", "Hide the selected element"},
    {"Shift-H", "Hide everything but the selected element"},
    {"Alt-H", "Show everything hidden"},
  };
}

// The trackball of every view, the pick of a click, and the tree's drags.
std::vector<HelpDialog::Row> HelpDialog::mouseGestures() {
  return {
    {"Left drag", "Turn the camera about the scene"},
    {"Middle drag", "Move the camera sideways (also left and right together)"},
    {"Right drag", "Move the camera nearer or farther"},
    {"Wheel", "Move the camera nearer or farther"},
    {"Release while moving", "The camera keeps turning until the next click"},
    {"Left click", "Select the object under the pointer"},
    {"Left drag on a handle", "Move, turn or scale the selected transform"},
    {"Control while dragging", "Snap to grid steps, 15 degrees or scale steps of 0.1"},
    {"Left drag, Create Viewport", "Draw the rectangle of a new view"},
    {"Left or middle drag in the tree", "Move an element to another parent"},
    {"Right click in the tree", "The Edit menu for the row"},
  };
}

std::vector<HelpDialog::Row> HelpDialog::menuShortcuts(const std::vector<FXMenuPane*>& menus,
                                                       FXAccelTable* accelerators) {
  std::vector<Row> rows;
  for (FXMenuPane* menu : menus) {
    for (FXWindow* child = menu->getFirst(); child; child = child->getNext()) {
      // Separators and other children that are no commands give NULL here and are skipped.
      FXMenuCommand* command = dynamic_cast<FXMenuCommand*>(child);
      // The order matters: the text can be asked only of a command, and parsed only when there is
      // one. The table must not be NULL once a command with a shortcut turns up.
      if (!command || command->getAccelText().empty() || !accelerators->hasAccel(parseAccel(command->getAccelText())))
        continue;
      rows.push_back({command->getAccelText().text(), label(command->getText())});
    }
  }
  return rows;
}

HelpDialog::HelpDialog(FXTopWindow* owner, const std::vector<FXMenuPane*>& menus, int statsKey)
    : FXDialogBox(owner, "Keys and Mouse", DECOR_TITLE | DECOR_BORDER | DECOR_CLOSE, 0, 0, 0, 0, 10, 10, 10, 10, 10, 10) {
  // The packer places children in the order they are made: the buttons take the bottom edge, the
  // separator the edge above them, and the columns fill what is left.
  FXHorizontalFrame* buttons = new FXHorizontalFrame(this, LAYOUT_SIDE_BOTTOM | LAYOUT_FILL_X | PACK_UNIFORM_WIDTH);
  FXButton* close = new FXButton(buttons, "&Close", NULL, this, ID_ACCEPT,
                                 BUTTON_DEFAULT | BUTTON_INITIAL | FRAME_RAISED | FRAME_THICK | LAYOUT_RIGHT, 0, 0, 0, 0,
                                 20, 20, 4, 4);
  close->setFocus();
  new FXHorizontalSeparator(this, SEPARATOR_GROOVE | LAYOUT_SIDE_BOTTOM | LAYOUT_FILL_X);
  FXHorizontalFrame* columns = new FXHorizontalFrame(this, LAYOUT_FILL_X | LAYOUT_FILL_Y, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0);
  // This frame stacks the first two boxes on the left; the menu shortcuts go straight into columns
  // and so stand to their right.
  FXVerticalFrame* views = new FXVerticalFrame(columns, LAYOUT_FILL_Y, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10);
  addColumn(views, "Keys over the views", viewKeys(statsKey));
  addColumn(views, "Mouse", mouseGestures());
  addColumn(columns, "Menu shortcuts", menuShortcuts(menus, owner->getAccelTable()));
}

void HelpDialog::addColumn(FXComposite* parent, const char* title, const std::vector<Row>& rows) {
  FXGroupBox* box = new FXGroupBox(parent, title, GROUPBOX_TITLE_LEFT | FRAME_GROOVE | LAYOUT_FILL_X | LAYOUT_FILL_Y);
  // With two columns the matrix fills row by row, so each row must add exactly two labels, the key
  // first.
  FXMatrix* matrix = new FXMatrix(box, 2, MATRIX_BY_COLUMNS | LAYOUT_FILL_X, 0, 0, 0, 0, 4, 4, 4, 4, 12, 2);
  for (const Row& row : rows) {
    new FXLabel(matrix, row.key.c_str(), NULL, JUSTIFY_LEFT | LAYOUT_FILL_COLUMN);
    new FXLabel(matrix, row.does.c_str(), NULL, JUSTIFY_LEFT | LAYOUT_FILL_COLUMN);
  }
}
