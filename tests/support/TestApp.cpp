#include "TestApp.h"

#include "reading/ReaderChild.h"

#include <X11/Xlib.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <unistd.h>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

using namespace FX;

namespace {

FXApp* theApp = NULL;
std::string theHome;

// Wakes the event loop now and then so that a bounded wait always gets to
// look at its clock, even when nothing else happens.
class LoopWaker : public FXObject {
  FXDECLARE(LoopWaker)
public:
  enum { ID_WAKE = 1 };
  long onWake(FXObject*, FXSelector, void*) { return 1; }
};

FXDEFMAP(LoopWaker) LoopWakerMap[] = {FXMAPFUNC(SEL_TIMEOUT, LoopWaker::ID_WAKE, LoopWaker::onWake)};
FXIMPLEMENT(LoopWaker, FXObject, LoopWakerMap, ARRAYNUMBER(LoopWakerMap))

LoopWaker waker;

// A chore that notes when the event loop has got to it: every chore queued
// before it has run by then.
class ChoreMark : public FXObject {
  FXDECLARE(ChoreMark)
public:
  enum { ID_MARK = 1 };
  bool reached = false;
  ~ChoreMark() { theApp->removeChore(this, ID_MARK); }
  void post() {
    reached = false;
    theApp->addChore(this, ID_MARK);
  }
  long onMark(FXObject*, FXSelector, void*) {
    reached = true;
    return 1;
  }
};

FXDEFMAP(ChoreMark) ChoreMarkMap[] = {FXMAPFUNC(SEL_CHORE, ChoreMark::ID_MARK, ChoreMark::onMark)};
FXIMPLEMENT(ChoreMark, FXObject, ChoreMarkMap, ARRAYNUMBER(ChoreMarkMap))

// Events that have come from the X server and wait for the toolkit.
int queuedEvents() {
  return XEventsQueued(static_cast<Display*>(theApp->getDisplay()), QueuedAlready);
}

}

FXApp* testApp() {
  return theApp;
}

const std::string& testHome() {
  return theHome;
}

bool runUntil(const std::function<bool()>& condition, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    if (!theApp->hasTimeout(&waker, LoopWaker::ID_WAKE)) theApp->addTimeout(&waker, LoopWaker::ID_WAKE, 5);
    theApp->runOneEvent(true);
  }
  return true;
}

::testing::AssertionResult runUntil(const std::string& awaited, const std::function<bool()>& condition,
                                    int timeoutMs) {
  if (runUntil(condition, timeoutMs)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "waited " << timeoutMs << " ms in vain for " << awaited;
}

::testing::AssertionResult catchUp(int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  ChoreMark mark;
  // Every event waiting is dispatched and every chore queued so far is done.
  auto drain = [&] {
    mark.post();
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return left.count() > 0 && runUntil([&] { return mark.reached && queuedEvents() == 0; }, int(left.count()));
  };
  for (;;) {
    theApp->flush(true);  // a round trip: what the server sent so far is queued
    if (!drain()) break;
    theApp->forceRefresh();
    if (!drain()) break;  // chores the update handlers queued, a layout for one
    theApp->flush(true);
    if (queuedEvents() == 0) return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "the event loop did not catch up within " << timeoutMs
                                       << " ms: events or chores kept coming";
}

void runFor(int ms) {
  runUntil([] { return false; }, ms);
}

namespace {

// One CTest test runs the whole program, which passes when no test fails.
// A program of which a test was skipped (a sample scene missing, say) says
// so last, and only then, so that CTest reports it as skipped, not passed.
void reportSkips(const ::testing::UnitTest& tests) {
  if (tests.skipped_test_count() == 0) return;
  std::printf("%d of %d tests skipped, none failed\n", tests.skipped_test_count(), tests.test_to_run_count());
}

}

int main(int argc, char** argv) {
  // The window under test reads scene files through a copy of this program.
  runIfReader(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  char home[] = "/tmp/sge-test-home-XXXXXX";
  if (!mkdtemp(home)) return 2;
  theHome = home;
  setenv("HOME", home, 1);
  unsetenv("XDG_DATA_HOME");  // the editor's data goes below HOME too
  int result = 0;
  {
    FXApp app("Halvorne", "Halvorne");
    theApp = &app;
    app.init(argc, argv);
    app.create();
    result = RUN_ALL_TESTS();
    theApp->removeTimeout(&waker, LoopWaker::ID_WAKE);
#ifdef __SANITIZE_ADDRESS__
    // Look for leaks while the display and the libraries that the toolkit
    // and OpenGL loaded are still there: what they keep until the process
    // ends is reachable now, and every test has destroyed its own objects.
    __lsan_do_leak_check();
#endif
    theApp = NULL;
  }
  std::string removeHome = "rm -rf '" + theHome + "'";
  if (std::system(removeHome.c_str()) != 0) return result ? result : 3;
  if (result == 0) reportSkips(*::testing::UnitTest::GetInstance());
  return result;
}
