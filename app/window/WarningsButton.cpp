/*
 * Keeps the warnings of the last file read and is visible only while there are some. showWarnings
 * replaces the list and the file name together; a press comes back to the button itself, its own
 * target, and opens a modal dialog built from both.
 */
#include "window/WarningsButton.h"

using namespace FX;

FXDEFMAP(WarningsButton) WarningsButtonMap[] = {
  FXMAPFUNC(SEL_COMMAND, WarningsButton::ID_SHOW_ALL, WarningsButton::onCmdShowAll),
};

FXIMPLEMENT(WarningsButton, FXButton, WarningsButtonMap, ARRAYNUMBER(WarningsButtonMap))

WarningsButton::WarningsButton(FXComposite* statusBar)
    : FXButton(statusBar, "Show All Warnings\tList every warning of the last file read", NULL, this, ID_SHOW_ALL,
               BUTTON_NORMAL | LAYOUT_RIGHT | LAYOUT_CENTER_Y, 0, 0, 0, 0, 4, 4, 0, 0) {
  hide();
}

void WarningsButton::showWarnings(const FXString& file, const std::vector<std::string>& list) {
  // Only the name without its directories is kept, for the dialog's heading.
  source = FXPath::name(file);
  warnings = list;
  if (warnings.empty())
    hide();
  else
    show();
  // A hidden child takes no room, so the status bar has to lay out its children again.
  getParent()->recalc();
}

FXString WarningsButton::listText() const {
  FXString text;
  for (const std::string& warning : warnings) text += FXString(warning.c_str()) + "\n";
  return text;
}

// The list is read-only text, so that a long warning can be selected and
// copied whole.
long WarningsButton::onCmdShowAll(FXObject*, FXSelector, void*) {
  FXDialogBox dialog(getShell(), "Load Warnings", DECOR_TITLE | DECOR_BORDER | DECOR_RESIZE | DECOR_CLOSE, 0, 0, 600, 320);
  // Created first so that the packer reserves the bottom strip before the text frame fills what is
  // left.
  FXHorizontalFrame* buttons = new FXHorizontalFrame(&dialog, LAYOUT_SIDE_BOTTOM | LAYOUT_FILL_X | PACK_UNIFORM_WIDTH);
  new FXButton(buttons, "&Close", NULL, &dialog, FXDialogBox::ID_ACCEPT,
               BUTTON_DEFAULT | BUTTON_INITIAL | FRAME_RAISED | FRAME_THICK | LAYOUT_RIGHT, 0, 0, 0, 0, 20, 20, 2, 2);
  const int count = static_cast<int>(warnings.size());
  new FXLabel(&dialog, FXStringFormat("Reading %s gave %d %s:", source.text(), count, count == 1 ? "warning" : "warnings"),
              NULL, JUSTIFY_LEFT | LAYOUT_FILL_X);
  FXVerticalFrame* frame = new FXVerticalFrame(&dialog, FRAME_SUNKEN | FRAME_THICK | LAYOUT_FILL_X | LAYOUT_FILL_Y,
                                               0, 0, 0, 0, 0, 0, 0, 0);
  FXText* text = new FXText(frame, NULL, 0, TEXT_READONLY | TEXT_WORDWRAP | LAYOUT_FILL_X | LAYOUT_FILL_Y);
  text->setText(listText());
  // Returns once the dialog is closed; its child widgets are deleted with it.
  dialog.execute(PLACEMENT_OWNER);
  return 1;
}
