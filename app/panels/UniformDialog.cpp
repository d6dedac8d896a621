#include "panels/UniformDialog.h"

using namespace FX;

FXDEFMAP(UniformDialog) UniformDialogMap[] = {
  FXMAPFUNC(SEL_COMMAND, FXDialogBox::ID_ACCEPT, UniformDialog::onCmdAccept),
};

FXIMPLEMENT(UniformDialog, FXDialogBox, UniformDialogMap, ARRAYNUMBER(UniformDialogMap))

namespace {

// In the order of UniformKind.
const char* const TYPE_NAMES[] = {"float", "int", "bool", "vec2", "vec3", "vec4"};

}

UniformDialog::UniformDialog() : nameField(NULL), typeList(NULL), reason(NULL) {}

UniformDialog::UniformDialog(FXWindow* owner, const Refusal& refusalOf)
    : FXDialogBox(owner, "Add Uniform", DECOR_TITLE | DECOR_BORDER | DECOR_CLOSE, 0, 0, 0, 0, 10, 10, 10, 10, 10, 10),
      refusalOf(refusalOf) {
  FXHorizontalFrame* buttons = new FXHorizontalFrame(this, LAYOUT_SIDE_BOTTOM | LAYOUT_FILL_X | PACK_UNIFORM_WIDTH, 0, 0,
                                                     0, 0, 0, 0, 0, 0);
  new FXButton(buttons, "&Cancel", NULL, this, ID_CANCEL, FRAME_RAISED | FRAME_THICK | LAYOUT_RIGHT, 0, 0, 0, 0, 20, 20, 4,
               4);
  new FXButton(buttons, "&OK", NULL, this, ID_ACCEPT,
               BUTTON_DEFAULT | BUTTON_INITIAL | FRAME_RAISED | FRAME_THICK | LAYOUT_RIGHT, 0, 0, 0, 0, 20, 20, 4, 4);
  new FXHorizontalSeparator(this, SEPARATOR_GROOVE | LAYOUT_SIDE_BOTTOM | LAYOUT_FILL_X);
  reason = new FXLabel(this, "", NULL, JUSTIFY_LEFT | LAYOUT_SIDE_BOTTOM | LAYOUT_FILL_X);
  FXMatrix* fields = new FXMatrix(this, 2, MATRIX_BY_COLUMNS | LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0, 8, 4);
  new FXLabel(fields, "&Name:", NULL, JUSTIFY_LEFT | LAYOUT_CENTER_Y);
  nameField = new FXTextField(fields, 24, this, ID_ACCEPT,
                              TEXTFIELD_ENTER_ONLY | FRAME_SUNKEN | FRAME_THICK | LAYOUT_FILL_COLUMN | LAYOUT_FILL_X);
  new FXLabel(fields, "&Type:", NULL, JUSTIFY_LEFT | LAYOUT_CENTER_Y);
  typeList = new FXListBox(fields, NULL, 0, LISTBOX_NORMAL | FRAME_SUNKEN | FRAME_THICK | LAYOUT_FILL_COLUMN);
  for (const char* name : TYPE_NAMES) typeList->appendItem(name);
  typeList->setNumVisible(ARRAYNUMBER(TYPE_NAMES));
}

// The name is typed first. A text field takes the focus only once it has
// a window: the input method's context needs one.
void UniformDialog::create() {
  FXDialogBox::create();
  nameField->setFocus();
}

std::string UniformDialog::getName() const {
  return nameField->getText().trim().text();
}

UniformKind UniformDialog::getKind() const {
  return static_cast<UniformKind>(typeList->getCurrentItem());
}

// A refused name keeps the dialog open, the reason said in full (the
// dialog grows to hold it) and the name selected for typing over.
long UniformDialog::onCmdAccept(FXObject* sender, FXSelector sel, void* ptr) {
  const std::string refusal = refusalOf(getName(), getKind());
  if (refusal.empty()) return FXDialogBox::onCmdAccept(sender, sel, ptr);
  reason->setText(refusal.c_str());
  resize(FXMAX(getWidth(), getDefaultWidth()), FXMAX(getHeight(), getDefaultHeight()));
  nameField->setFocus();
  nameField->selectAll();
  return 1;
}
