#ifndef PICTURESIZEDIALOG_H
#define PICTURESIZEDIALOG_H

#include <fx.h>

/// The question before Export Image: how many pixels wide and high the
/// picture is to be, the view's own size first, up to what the renderer
/// draws off the screen.
class PictureSizeDialog : public FX::FXDialogBox {
  FXDECLARE(PictureSizeDialog)
  FX::FXSpinner* widthSpinner;    // the picture's width in pixels
  FX::FXSpinner* heightSpinner;   // the picture's height in pixels
protected:
  PictureSizeDialog() : widthSpinner(NULL), heightSpinner(NULL) {}
private:
  PictureSizeDialog(const PictureSizeDialog&);
  PictureSizeDialog& operator=(const PictureSizeDialog&);
  FX::FXSpinner* buildSpinner(FX::FXComposite* parent, const char* label, FX::FXint value, FX::FXint largest);
public:
  /// Over the window, starting at the view's size; neither side may go
  /// beyond largest.
  PictureSizeDialog(FX::FXWindow* owner, FX::FXint width, FX::FXint height, FX::FXint largest);

  FX::FXint getPictureWidth() const { return widthSpinner->getValue(); }
  FX::FXint getPictureHeight() const { return heightSpinner->getValue(); }

  /// The spinners, for the tests.
  FX::FXSpinner* getWidthSpinner() const { return widthSpinner; }
  FX::FXSpinner* getHeightSpinner() const { return heightSpinner; }
};

#endif
