// A private X server for one test: Xvfb on a display it picks itself
// (1024 x 768, 24-bit, kept alive when its last client leaves), optionally
// with openbox managing its windows. Both are ended by their PIDs when the
// object goes; the harness keeps one connection of its own.
#pragma once

#include <X11/Xlib.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/harness/process.h"
#include "tests/e2e/harness/temp_dir.h"

namespace e2e {

struct XServerOptions {
    bool window_manager = false;  // start openbox and wait until it manages the screen
    std::vector<std::string> server_arguments = {};  // more for Xvfb: {"-extension", "MIT-SHM"}
};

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

    // An environment for a program on this server: DISPLAY, a private HOME,
    // PATH, plus `extra` ("NAME=value").
    std::vector<std::string> environment(const std::vector<std::string>& extra = {}) const;

private:
    void start_window_manager();

    TempDir home_;
    std::unique_ptr<Process> xvfb_;
    std::unique_ptr<Process> window_manager_;
    std::string display_name_;
    Display* display_ = nullptr;
};

}  // namespace e2e
