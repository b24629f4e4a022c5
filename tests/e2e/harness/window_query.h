// Looks at the windows on the server the way a user or a window manager sees
// them: which top-level windows a program has mapped, where they are, and
// the properties that decide their frame and taskbar entry.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/expect/image.h"

namespace e2e {

class Process;

class WindowQuery {
public:
    explicit WindowQuery(Display* display) : display_(display) {}

    // Viewable top-level client windows (below any window manager frame)
    // whose _NET_WM_PID names the process or one it started.
    std::vector<Window> windows_of(const Process& process) const;
    // All viewable top-level client windows: those with a WM_NAME or a
    // _NET_WM_PID (not every toolkit sets the latter on every window).
    std::vector<Window> client_windows() const;
    // Viewable top-level client windows whose WM_NAME is `name`.
    std::vector<Window> windows_named(const std::string& name) const;
    // Waits for the first window of the process that matches `accept`.
    std::optional<Window> wait_for_window_of(const Process& process,
                                             std::chrono::milliseconds timeout,
                                             const std::function<bool(Window)>& accept = {}) const;

    Rect geometry(Window window) const;  // inside any frame, in root coordinates
    // The window's ancestor just below the root: the manager's frame, or the
    // window itself when nothing manages it.
    Window frame(Window window) const;
    bool viewable(Window window) const;
    bool override_redirect(Window window) const;
    // The decorations flag of _MOTIF_WM_HINTS: nothing when the window does not
    // say, else whether it asks for a border and title bar.
    std::optional<bool> motif_decorations(Window window) const;
    bool has_net_wm_state(Window window,
                          const char* state) const;  // e.g. "_NET_WM_STATE_SKIP_TASKBAR"
    std::string name(Window window) const;
    std::optional<pid_t> pid(Window window) const;
    // The _NET_WM_PID of the window that has the keyboard focus, or of the
    // nearest of its ancestors that has one.
    std::optional<pid_t> focused_pid() const;
    // The 32-bit values of a property of any type; empty when it is not set.
    std::vector<unsigned long> cardinals(Window window, const char* property) const;

private:
    std::vector<Window> clients(const std::function<bool(Window)>& match) const;
    void collect(Window parent, const std::function<bool(Window)>& match,
                 std::vector<Window>& found) const;

    Display* display_;
};

}  // namespace e2e
