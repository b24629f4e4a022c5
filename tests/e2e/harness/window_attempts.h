// What users and other programs try on a top-level window to move it,
// resize it, maximise it, make it fullscreen or hide it: the window
// managers' default keys and pointer gestures, their window menus, and the
// requests another client may send. Each is a named attempt on a client
// window, for tables of cases; whether the window stayed put is for the
// test to judge.
#pragma once

#include <X11/Xlib.h>

#include <functional>
#include <optional>
#include <vector>

#include "tests/e2e/harness/desktop_session.h"

namespace e2e {

struct WindowAttempt {
    const char* name;
    // A key or gesture a window manager applies to the window that has the
    // keyboard focus, or to the one under the pointer.
    bool by_the_user;
    std::function<void(DesktopSession&, Window)> make;
};

// The keys and gestures the window managers here bind by default (each
// binds some of them; the others reach the window itself), and the
// requests of another client. `grip` is a point of the window, relative to
// it, where a press does nothing in the program.
std::vector<WindowAttempt> CommonAttempts(int grip_x, int grip_y);

// The items of the manager's window menu (opened with Alt+Space) that move,
// make fullscreen or iconify a window that lets them, each chosen by its
// key; none for a manager without a menu on a key.
std::vector<WindowAttempt> WindowMenuAttempts(WindowManager manager);

// A request to put the window on the second desktop, as "Send to desktop"
// in a window menu makes.
WindowAttempt ToAnotherDesktop();

// Whether the window is at `place` (in root coordinates, inside any frame),
// mapped, and in its normal state: not iconic, maximised, fullscreen,
// shaded or hidden.
bool InNormalState(const WindowQuery& windows, Window window, const Rect& place);

}  // namespace e2e
