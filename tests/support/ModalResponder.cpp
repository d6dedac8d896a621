/*
 * Answers modal windows from a timeout of the toolkit, because the test's own code is blocked
 * inside the modal loop while one is open. onPoll re-arms itself every 10 ms: it either hands the
 * window to answer, which runs the next action, or uses up one of the remaining polls. It goes on
 * after the last action, so an unexpected further window is closed at the deadline and sets
 * forced.
 */
#include "ModalResponder.h"
#include "TestApp.h"

#include <gtest/gtest.h>

using namespace FX;

FXDEFMAP(ModalResponder) ModalResponderMap[] = {
  FXMAPFUNC(SEL_TIMEOUT, ModalResponder::ID_POLL, ModalResponder::onPoll),
};

FXIMPLEMENT(ModalResponder, FXObject, ModalResponderMap, ARRAYNUMBER(ModalResponderMap))

namespace {
const int POLL_MS = 10;
}

// Used by the toolkit's class macros, which create objects without arguments; no timeout is
// started.
ModalResponder::ModalResponder() : remainingPolls(0), forced(false), answersProgress(false) {}

// The deadline is counted in polls: 5000 ms gives 500. Polls that answer a window are not counted.
ModalResponder::ModalResponder(const std::vector<Action>& actions, int timeoutMs)
    : actions(actions), remainingPolls(timeoutMs / POLL_MS), forced(false), answersProgress(false) {
  testApp()->addTimeout(this, ID_POLL, POLL_MS);
}

ModalResponder::ModalResponder(const Action& action, int timeoutMs)
    : ModalResponder(std::vector<Action>(1, action), timeoutMs) {}

ModalResponder::~ModalResponder() {
  // Without this the application could call onPoll on a destroyed object.
  testApp()->removeTimeout(this, ID_POLL);
}

ModalResponder::Action ModalResponder::press(FXSelector id) {
  return [id](FXTopWindow* window) { window->handle(window, FXSEL(SEL_COMMAND, id), NULL); };
}

ModalResponder::Action ModalResponder::chooseFile(const std::string& path, int pattern) {
  // Captures copies, as the action runs long after this function has returned.
  return [path, pattern](FXTopWindow* window) {
    if (FXFileDialog* dialog = dynamic_cast<FXFileDialog*>(window)) {
      if (pattern >= 0) dialog->setCurrentPattern(pattern);
      dialog->setFilename(path.c_str());
    } else {
      ADD_FAILURE() << "expected a file dialog, got \"" << window->getTitle().text() << "\"";
    }
    window->handle(window, FXSEL(SEL_COMMAND, FXDialogBox::ID_ACCEPT), NULL);
  };
}

void ModalResponder::answer(FXTopWindow* window) {
  // Title and texts are recorded first, since the action may close the window. The first window
  // makes titles.size() 1 and so runs actions[0].
  titles.push_back(window->getTitle().text());
  texts.push_back(labelTexts(window));
  actions[titles.size() - 1](window);
}

// An action that ends a modal loop lets the loop return before any timeout
// is dispatched again, so the next poll always sees the next modal window,
// even when the same dialog is run a second time.
long ModalResponder::onPoll(FXObject*, FXSelector, void*) {
  FXTopWindow* modal = dynamic_cast<FXTopWindow*>(testApp()->getModalWindow());
  const bool mayAnswer = modal && modal->shown() && (answersProgress || !dynamic_cast<FXProgressDialog*>(modal));
  if (mayAnswer && answered() < actions.size()) {
    answer(modal);
  } else if (--remainingPolls <= 0) {
    if (testApp()->getModalWindow()) {
      forced = true;
      testApp()->stopModal(testApp()->getModalWindow(), 0);
    }
    // Returns without re-arming the timeout, which ends the watch.
    return 1;
  }
  testApp()->addTimeout(this, ID_POLL, POLL_MS);
  return 1;
}

std::string labelTexts(FXWindow* window) {
  std::string texts;
  for (FXWindow* child = window->getFirst(); child; child = child->getNext()) {
    FXLabel* label = dynamic_cast<FXLabel*>(child);
    // FXButton derives from FXLabel, so buttons must be excluded explicitly.
    std::string own = label && !dynamic_cast<FXButton*>(child) ? label->getText().text() : "";
    std::string inner = labelTexts(child);
    for (const std::string* part : {&own, &inner}) {
      if (part->empty()) continue;
      if (!texts.empty()) texts += "\n";
      texts += *part;
    }
  }
  return texts;
}

FXWindow* findChild(FXWindow* window, const FXMetaClass* metaClass) {
  for (FXWindow* child = window->getFirst(); child; child = child->getNext()) {
    // isMemberOf also accepts classes derived from metaClass.
    if (child->isMemberOf(metaClass)) return child;
    if (FXWindow* inner = findChild(child, metaClass)) return inner;
  }
  return NULL;
}
