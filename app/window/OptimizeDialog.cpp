/*
 * Shows a check button for each optimizer pass and turns the checked ones into one bit mask. ask
 * is the way through: it builds the dialog, runs it modally and reads chosenPasses before the
 * dialog goes out of scope.
 */
#include "window/OptimizeDialog.h"
#include "editing/GeometryTools.h"

using namespace FX;

FXIMPLEMENT(OptimizeDialog, FXDialogBox, NULL, 0)

OptimizeDialog::OptimizeDialog(FXWindow* owner) : FXDialogBox(owner, "Optimize Scene", DECOR_TITLE | DECOR_BORDER) {
  FXVerticalFrame* frame = new FXVerticalFrame(this, LAYOUT_FILL_X | LAYOUT_FILL_Y);
  new FXLabel(frame, "Run these passes on a copy of the scene, which then takes its place:", NULL, JUSTIFY_LEFT);
  for (const OptimizerPass& pass : optimizerPasses()) {
    FXCheckButton* button = new FXCheckButton(frame, pass.label, NULL, 0, CHECKBUTTON_NORMAL | JUSTIFY_LEFT);
    button->setCheck(pass.byDefault);
    passButtons.push_back(button);
  }
  new FXHorizontalSeparator(frame);
  FXHorizontalFrame* buttons = new FXHorizontalFrame(frame, LAYOUT_FILL_X | PACK_UNIFORM_WIDTH);
  new FXButton(buttons, "&Optimize", NULL, this, ID_ACCEPT,
               BUTTON_DEFAULT | BUTTON_INITIAL | BUTTON_NORMAL | LAYOUT_RIGHT);
  new FXButton(buttons, "&Cancel", NULL, this, ID_CANCEL, BUTTON_NORMAL | LAYOUT_RIGHT);
}

unsigned int OptimizeDialog::chosenPasses() const {
  unsigned int passes = 0;
  // Button i belongs to pass i, so optimizerPasses must keep the order it had in the constructor.
  // Checked passes with options 1 and 4 give 5.
  for (std::size_t i = 0; i < passButtons.size(); ++i)
    if (passButtons[i]->getCheck()) passes |= optimizerPasses()[i].option;
  return passes;
}

bool OptimizeDialog::ask(FXWindow* owner, unsigned int& passes) {
  OptimizeDialog dialog(owner);
  // On cancel passes keeps the caller's value.
  if (!dialog.execute(PLACEMENT_OWNER)) return false;
  passes = dialog.chosenPasses();
  return true;
}
