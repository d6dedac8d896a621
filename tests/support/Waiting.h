#ifndef TESTS_WAITING_H
#define TESTS_WAITING_H

#include <functional>
#include <gtest/gtest.h>
#include <string>

#include "EditorProcess.h"
#include "Image.h"

/// How long an end-to-end test waits for the editor to answer. Generous,
/// because a sanitizer build or a shared CI machine can be many times
/// slower than a desk; a passing wait returns as soon as its condition
/// holds, so this costs nothing when things go well.
const int WAIT_MS = 15000;

/// Check the condition every few milliseconds until it holds or timeoutMs
/// passes. On timeout the result says what was awaited and for how long,
/// so `ASSERT_TRUE(waitFor(...))` reads as the reason of the failure.
::testing::AssertionResult waitFor(const std::function<bool()>& condition, const std::string& what,
                                   int timeoutMs = WAIT_MS);

/// Take screenshots until one satisfies the condition or timeoutMs passes;
/// shot holds the last picture taken either way.
::testing::AssertionResult waitForScreen(const std::function<bool(const Image&)>& condition,
                                         const std::string& what, Image& shot, int timeoutMs = WAIT_MS);

/// Take screenshots until two taken one after the other show the same
/// pixels in the region, that is the editor has finished drawing what it
/// was drawing; shot holds the last picture. Wait for the content first
/// where the test knows what to expect: an editor that has not started to
/// answer yet also shows a still picture.
::testing::AssertionResult waitForStillScreen(const EditorProcess::Rect& region, Image& shot,
                                              int timeoutMs = WAIT_MS);

/// The X id of the first visible window whose name is exactly the text,
/// or "" when there is none right now.
std::string visibleWindowNamed(const std::string& name);

/// Wait for a visible window whose name is exactly the text; its X id, or ""
/// (and a failure) when none came in time.
std::string waitForWindowNamed(const std::string& name);

/// The name of a window as X has it now, or "" when there is none.
std::string windowName(const std::string& windowId);

/// Wait until the window's title names the file (its name without the
/// directory), as it does once a scene given at start is open: before that
/// the tree shows the empty scene, and a click meant for the scene's rows
/// would miss them.
::testing::AssertionResult waitForTitleNaming(const std::string& windowId, const std::string& fileName,
                                              int timeoutMs = WAIT_MS);

/// The window that has the keyboard focus, as X has it now.
std::string focusedWindow();

#endif
