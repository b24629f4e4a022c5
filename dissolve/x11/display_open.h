// Opening the X display named by DISPLAY, with a reason a user can act on
// when that fails, and without Xlib's own words on standard error.
#pragma once

#include <X11/Xlib.h>

#include <string>

namespace toolkit::x11 {

// Throws RuntimeError naming the display, or saying that none is set, and
// why it could not be opened.
::Display* OpenDisplay();

// Why a display of this name could not be opened, found by trying its
// socket ourselves: "no X server listens at ..." and the like.
std::string WhyNotOpened(const std::string& name);

}  // namespace toolkit::x11
