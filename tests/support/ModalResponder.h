#ifndef TESTS_MODALRESPONDER_H
#define TESTS_MODALRESPONDER_H

#include <fx.h>
#include <functional>
#include <string>
#include <vector>

/// Answers the next modal windows of the test application, one action per
/// window in order: when a modal window is up, records its title and label
/// texts and runs the next action on it (which should end it, for instance
/// by pressing a button). A modal window still open at the deadline is
/// closed, so a test never hangs on a dialog. A progress dialog, which a
/// slow load may show on its own, is let be unless answersProgress is set.
class ModalResponder : public FX::FXObject {
  FXDECLARE(ModalResponder)
public:
  typedef std::function<void(FX::FXTopWindow*)> Action;
private:
  std::vector<Action> actions;
  int remainingPolls;
  ModalResponder();
  void answer(FX::FXTopWindow* window);
public:
  enum { ID_POLL = 1 };
  long onPoll(FX::FXObject*, FX::FXSelector, void*);

  std::vector<std::string> titles;   // title of each window answered
  std::vector<std::string> texts;    // its label texts (buttons excluded), joined by newlines
  bool forced;                       // a window had to be closed at the deadline
  bool answersProgress;              // progress dialogs count as windows to answer (else they are let be)

  /// Start watching; each action runs on the next modal window seen.
  explicit ModalResponder(const std::vector<Action>& actions, int timeoutMs = 5000);
  explicit ModalResponder(const Action& action, int timeoutMs = 5000);
  virtual ~ModalResponder();

  /// Number of windows answered so far.
  size_t answered() const { return titles.size(); }

  /// An action that sends the dialog a command, such as a message box's
  /// FXMessageBox::ID_CLICKED_YES or a dialog's FXDialogBox::ID_ACCEPT.
  static Action press(FX::FXSelector id);

  /// The gesture of picking a file in a file dialog: the pattern (when
  /// one is given), the name, Accept. Any other window is a failure.
  static Action chooseFile(const std::string& path, int pattern = -1);
};

/// Every label text below a window, buttons excluded, joined by newlines.
std::string labelTexts(FX::FXWindow* window);

/// The first window of the given class below a window, depth first, or NULL.
FX::FXWindow* findChild(FX::FXWindow* window, const FX::FXMetaClass* metaClass);

#endif
