#ifndef TESTS_TESTAPP_H
#define TESTS_TESTAPP_H

#include <fx.h>
#include <functional>
#include <gtest/gtest.h>
#include <string>

/// The one toolkit application of a test executable, made by the test main
/// with HOME pointed at a temporary directory.
FX::FXApp* testApp();

/// The temporary HOME directory of this test run.
const std::string& testHome();

/// Run the event loop until the condition holds or timeoutMs passes;
/// returns whether the condition held.
bool runUntil(const std::function<bool()>& condition, int timeoutMs = 5000);

/// Run the event loop until the condition holds or timeoutMs passes; a
/// failure says what was awaited: ASSERT_TRUE(runUntil("the canvas to
/// shrink", [&] { ... })).
::testing::AssertionResult runUntil(const std::string& awaited, const std::function<bool()>& condition,
                                    int timeoutMs = 5000);

/// Let the event loop catch up with everything asked of it so far: the X
/// server has handled every request (a round trip), every event that brought
/// is dispatched, every chore queued before is done, and every widget has run
/// its GUI update handler, as the toolkit does once it is idle. Repeats until
/// a round trip brings nothing new. For checking that something did NOT
/// happen, and for layouts that the toolkit finishes in its idle time.
::testing::AssertionResult catchUp(int timeoutMs = 5000);

/// Run the event loop for about ms milliseconds.
void runFor(int ms);

#endif
