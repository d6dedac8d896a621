#ifndef HINTTEXTFIELD_H
#define HINTTEXTFIELD_H

#include <fx.h>

/// A text field that shows a hint in grey while it holds no text. The hint
/// is no text of the field: it is never read, selected, typed after or
/// committed, and the first key typed replaces it.
class HintTextField : public FX::FXTextField {
  FXDECLARE(HintTextField)
private:
  FX::FXString hint;   // shown while the field is empty
protected:
  HintTextField();
private:
  HintTextField(const HintTextField&);
  HintTextField& operator=(const HintTextField&);
public:
  long onPaint(FX::FXObject*, FX::FXSelector, void*);
public:
  /// Construct with the arguments of an FXTextField, then the hint.
  HintTextField(FX::FXComposite* p, FX::FXint ncols, FX::FXObject* tgt, FX::FXSelector sel, FX::FXuint opts,
                FX::FXint x, FX::FXint y, FX::FXint w, FX::FXint h, FX::FXint pl, FX::FXint pr, FX::FXint pt,
                FX::FXint pb, const FX::FXString& hint);

  /// The grey text shown while the field is empty.
  const FX::FXString& getHint() const { return hint; }
};

#endif
