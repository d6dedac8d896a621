#ifndef WARNINGSBUTTON_H
#define WARNINGSBUTTON_H

#include <fx.h>
#include <string>
#include <vector>

/// The status bar's button that lists every warning of the last load: the
/// status line has room for the first only, and a user started from the
/// desktop has no terminal to read the rest on. It shows only while the
/// last load or import warned; a press opens a dialog with the whole list.
class WarningsButton : public FX::FXButton {
  FXDECLARE(WarningsButton)
private:
  FX::FXString             source;     // the file that was read
  std::vector<std::string> warnings;   // what the reader warned about, in order
protected:
  WarningsButton() {}
private:
  WarningsButton(const WarningsButton&);
  WarningsButton& operator=(const WarningsButton&);
public:
  long onCmdShowAll(FX::FXObject*, FX::FXSelector, void*);
public:
  enum { ID_SHOW_ALL = FX::FXButton::ID_LAST, ID_LAST };
public:
  /// A hidden button in the status bar.
  explicit WarningsButton(FX::FXComposite* statusBar);

  /// Hold the warnings of a file just read, shown when there are any.
  void showWarnings(const FX::FXString& file, const std::vector<std::string>& warnings);

  /// The warnings held, one a line.
  FX::FXString listText() const;
};

#endif
