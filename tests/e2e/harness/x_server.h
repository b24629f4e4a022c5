// A private X server for one test: Xvfb on a display it picks itself
// (1024 x 768, 24-bit, kept alive when its last client leaves), optionally
// with a window manager, openbox or another one users run, managing its
// windows. Both are ended by their PIDs when the object goes; the harness
// keeps one connection of its own.
#pragma once

#include <X11/Xlib.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/harness/process.h"
#include "tests/e2e/harness/temp_dir.h"

namespace e2e {

// Each with its own default configuration in the server's private home.
// xfwm4 gets a D-Bus session of its own for its settings, and no compositor.
enum class WindowManager { Openbox, Fluxbox, Icewm, Xfwm4 };
const char* NameOf(WindowManager manager);

struct XServerOptions {
    bool window_manager = false;  // start one and wait until it manages the screen
    WindowManager manager = WindowManager::Openbox;     // the one started
    std::vector<std::string> server_arguments = {};     // more for Xvfb: {"-extension", "MIT-SHM"}
};

// A server with `manager`, or with none.
inline XServerOptions ManagedBy(std::optional<WindowManager> manager) {
    return {.window_manager = manager.has_value(),
            .manager = manager.value_or(WindowManager::Openbox),
            .server_arguments = {}};
}

class XServer {
public:
    explicit XServer(
        XServerOptions options = {});  // throws std::runtime_error when either fails to start
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    const std::string& display_name() const { return display_name_; }  // ":N"
    Display* display() const { return display_; }
    bool has_window_manager() const { return window_manager_ != nullptr; }
    // Returns once the window manager has handled every request and input
    // event sent to the server before: it frames a window mapped now, one
    // that asks for no keyboard focus. Right away without a manager; false
    // when it does not answer within 10 s.
    bool wait_for_window_manager() const;

    // An environment for a program on this server: DISPLAY, a private HOME,
    // PATH, plus `extra` ("NAME=value").
    std::vector<std::string> environment(const std::vector<std::string>& extra = {}) const;

private:
    void start_window_manager(WindowManager manager);

    TempDir home_;
    std::unique_ptr<Process> xvfb_;
    std::unique_ptr<Process> window_manager_;
    std::string display_name_;
    Display* display_ = nullptr;
};

}  // namespace e2e
