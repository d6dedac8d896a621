#ifndef TESTS_TESTAPP_H
#define TESTS_TESTAPP_H

#include <fx.h>
#include <functional>
#include <string>

/// The one toolkit application of a test executable, made by the test main
/// with HOME pointed at a temporary directory.
FX::FXApp* testApp();

/// The temporary HOME directory of this test run.
const std::string& testHome();

/// Run the event loop until the condition holds or timeoutMs passes;
/// returns whether the condition held.
bool runUntil(const std::function<bool()>& condition, int timeoutMs = 5000);

/// Run the event loop for about ms milliseconds.
void runFor(int ms);

#endif
