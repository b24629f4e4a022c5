// Opening the X display named by DISPLAY, with a reason a user can act on
// when that fails. An X server that takes the connection and never
// completes its set-up is given up on after a stated time.
#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <string>

namespace toolkit::x11 {

// How long the connection's set-up may take; a longer one ends the program
// with a report on standard error.
inline constexpr std::chrono::seconds kSetUpTimeout{5};

struct OpenedDisplay {
    xcb_connection_t* connection;
    int screen;  // the one the name asks for, which the server has
    std::string name;
};

// Throws RuntimeError naming the display, or saying that none is set, and
// why it could not be opened.
OpenedDisplay OpenDisplay();

}  // namespace toolkit::x11
