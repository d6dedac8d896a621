/*
 * Asks for a width and a height in two spinners that start at the view's size. The constructor
 * lays out the buttons, the explanation and the fields, with buildSpinner making each labelled
 * field; the caller runs the dialog and then reads the sizes from the spinners.
 */
#include "window/PictureSizeDialog.h"

using namespace FX;

FXIMPLEMENT(PictureSizeDialog, FXDialogBox, NULL, 0)

PictureSizeDialog::PictureSizeDialog(FXWindow* owner, FXint width, FXint height, FXint largest)
    : FXDialogBox(owner, "Picture Size", DECOR_TITLE | DECOR_BORDER | DECOR_CLOSE, 0, 0, 0, 0, 10, 10, 10, 10, 10, 10) {
  FXHorizontalFrame* buttons = new FXHorizontalFrame(this, LAYOUT_SIDE_BOTTOM | LAYOUT_FILL_X | PACK_UNIFORM_WIDTH, 0, 0,
                                                     0, 0, 0, 0, 0, 0);
  // Right-aligned children are placed from the right edge inwards, so Cancel, made first, stands
  // to the right of OK.
  new FXButton(buttons, "&Cancel", NULL, this, ID_CANCEL, FRAME_RAISED | FRAME_THICK | LAYOUT_RIGHT, 0, 0, 0, 0, 20, 20, 4,
               4);
  FXButton* accept = new FXButton(buttons, "&OK", NULL, this, ID_ACCEPT,
                                  BUTTON_DEFAULT | BUTTON_INITIAL | FRAME_RAISED | FRAME_THICK | LAYOUT_RIGHT, 0, 0, 0, 0,
                                  20, 20, 4, 4);
  new FXHorizontalSeparator(this, SEPARATOR_GROOVE | LAYOUT_SIDE_BOTTOM | LAYOUT_FILL_X);
  new FXLabel(this, FXStringFormat("The picture's size in pixels: the view's is %d x %d,\nthe largest %d on either side.",
                                   width, height, largest),
              NULL, JUSTIFY_LEFT);
  FXMatrix* fields = new FXMatrix(this, 2, MATRIX_BY_COLUMNS | LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0, 8, 4);
  widthSpinner = buildSpinner(fields, "&Width:", width, largest);
  heightSpinner = buildSpinner(fields, "&Height:", height, largest);
  accept->setFocus();
}

FXSpinner* PictureSizeDialog::buildSpinner(FXComposite* parent, const char* label, FXint value, FXint largest) {
  // Label and spinner fill one row of the two-column matrix, so the label must come first.
  new FXLabel(parent, label, NULL, JUSTIFY_LEFT | LAYOUT_CENTER_Y);
  FXSpinner* spinner = new FXSpinner(parent, 7, NULL, 0, SPIN_NORMAL | FRAME_SUNKEN | FRAME_THICK | LAYOUT_FILL_COLUMN);
  // The range is set first because setValue clamps to it: a view 5000 wide with a largest of 4096
  // starts at 4096.
  spinner->setRange(1, largest);
  spinner->setValue(value);
  return spinner;
}
