#ifndef OPTIMIZEDIALOG_H
#define OPTIMIZEDIALOG_H

#include <fx.h>
#include <vector>

/// Asks which of the optimizer's passes to run on the scene: one check
/// button per pass, those of the library's default checked.
class OptimizeDialog : public FX::FXDialogBox {
  FXDECLARE(OptimizeDialog)
private:
  std::vector<FX::FXCheckButton*> passButtons;  // one per pass, in the order of optimizerPasses
protected:
  OptimizeDialog() {}
private:
  OptimizeDialog(const OptimizeDialog&);
  OptimizeDialog& operator=(const OptimizeDialog&);
public:
  /// The dialog over owner.
  explicit OptimizeDialog(FX::FXWindow* owner);

  /// The optimizer's options of the passes checked.
  unsigned int chosenPasses() const;

  /// Run the dialog; false when cancelled, else passes holds those chosen.
  static bool ask(FX::FXWindow* owner, unsigned int& passes);
};

#endif
