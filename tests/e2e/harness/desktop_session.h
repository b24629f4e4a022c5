// Everything one end-to-end test needs: a temporary folder, its own X server
// (with or without a window manager), and the harness's views of it.
#pragma once

#include <memory>

#include "tests/e2e/harness/input.h"
#include "tests/e2e/harness/process.h"
#include "tests/e2e/harness/screen.h"
#include "tests/e2e/harness/temp_dir.h"
#include "tests/e2e/harness/window_query.h"
#include "tests/e2e/harness/x_server.h"

namespace e2e {

struct DesktopSession {
    explicit DesktopSession(XServerOptions options = {})
        : server(options),
          windows(server.display()),
          screen(server.display()),
          input(server.display()) {}

    // Starts `argv` on this server with the server's environment plus `extra`,
    // standard error caught in the temporary folder.
    std::unique_ptr<Process> start(std::vector<std::string> argv,
                                   const std::vector<std::string>& extra = {},
                                   const std::filesystem::path& working_dir = {}) {
        return std::make_unique<Process>(LaunchOptions{
            .argv = std::move(argv),
            .environment = server.environment(extra),
            .working_dir = working_dir,
            .stderr_file = temp / ("stderr-" + std::to_string(++started)),
        });
    }

    TempDir temp;
    XServer server;
    WindowQuery windows;
    Screen screen;
    Input input;
    int started = 0;
};

}  // namespace e2e
