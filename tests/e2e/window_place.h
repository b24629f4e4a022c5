// The dissolve window's place kept under every window manager: each
// attempt to move, resize, maximise, make fullscreen or hide it made in
// turn on a running program, for the tests of both builds.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/dissolve_program.h"
#include "tests/e2e/harness/window_attempts.h"

namespace e2e {

// A point of the window's margin, beside the buttons and below the picture,
// where a press does nothing in either program.
inline constexpr int kGripX = 40;
inline constexpr int kGripY = 150;

// The attempts there are under `manager` (none: no window manager, whose
// keys then reach the program itself): the common ones and its menu's.
std::vector<WindowAttempt> AttemptsUnder(std::optional<WindowManager> manager);

// Makes each attempt on the program's window in turn, the ones by the user
// with the window focused by a click on its margin first, and expects the
// window back at kWindowRect, mapped and in its normal state, once the
// window manager has handled it.
void ExpectEachAttemptUndone(DesktopSession& session, const Running& run,
                             const std::vector<WindowAttempt>& attempts);

// Where the window is and what state it is in, for a failure's message.
std::string DescribePlace(const WindowQuery& windows, Window window);

// No window manager, and each of those users run.
std::vector<std::optional<WindowManager>> NoneAndEveryManager();
std::string NameOf(const std::optional<WindowManager>& manager);

}  // namespace e2e
