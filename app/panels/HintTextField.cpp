#include "panels/HintTextField.h"

using namespace FX;

namespace {
// The blinking cursor repaints a few pixels on either side of itself, with
// the field's text only: the hint starts right of them.
const FXint CURSOR_MARGIN = 3;
}

FXDEFMAP(HintTextField) HintTextFieldMap[] = {
  FXMAPFUNC(SEL_PAINT, 0, HintTextField::onPaint),
};

FXIMPLEMENT(HintTextField, FXTextField, HintTextFieldMap, ARRAYNUMBER(HintTextFieldMap))

HintTextField::HintTextField() {}

HintTextField::HintTextField(FXComposite* p, FXint ncols, FXObject* tgt, FXSelector sel, FXuint opts, FXint x,
                             FXint y, FXint w, FXint h, FXint pl, FXint pr, FXint pt, FXint pb, const FXString& hint)
    : FXTextField(p, ncols, tgt, sel, opts, x, y, w, h, pl, pr, pt, pb), hint(hint) {}

// The hint stands just after where the cursor of an empty field blinks, in
// the colour of the toolkit's greyed texts.
long HintTextField::onPaint(FXObject* sender, FXSelector sel, void* ptr) {
  FXTextField::onPaint(sender, sel, ptr);
  if (!getText().empty() || hint.empty()) return 1;
  FXDCWindow dc(this, static_cast<FXEvent*>(ptr));
  FXFont* textFont = getFont();
  const FXint inside = getHeight() - getPadTop() - getPadBottom() - 2 * getBorderWidth();
  const FXint top = getBorderWidth() + getPadTop() + (inside - textFont->getFontHeight()) / 2;
  dc.setFont(textFont);
  dc.setForeground(getApp()->getShadowColor());
  dc.setClipRectangle(getBorderWidth(), getBorderWidth(), getWidth() - 2 * getBorderWidth(),
                      getHeight() - 2 * getBorderWidth());
  dc.drawText(getBorderWidth() + getPadLeft() + CURSOR_MARGIN, top + textFont->getFontAscent(), hint);
  return 1;
}
