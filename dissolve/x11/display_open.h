// Opening the X display named by DISPLAY, with a reason a user can act on
// when that fails, and without Xlib's own words on standard error. An X
// server that takes the connection and never completes its set-up (or
// answers what Xlib waits on for ever) is given up on after a stated time.
#pragma once

#include <X11/Xlib.h>

#include <chrono>

namespace toolkit::x11 {

// How long the connection's set-up may take; a longer one ends the program
// with a report on standard error.
inline constexpr std::chrono::seconds kSetUpTimeout{5};

// Throws RuntimeError naming the display, or saying that none is set, and
// why it could not be opened.
::Display* OpenDisplay();

}  // namespace toolkit::x11
