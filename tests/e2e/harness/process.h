// A program the test starts: its own process group (so that whatever it
// forks, such as a message box helper that ignores SIGTERM, ends with it),
// an environment given in full, a working folder, and standard error caught
// in a file (standard input and output are /dev/null). The destructor SIGKILLs the group and reaps
// the program, so a failing test leaves nothing running.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

struct LaunchOptions {
    std::vector<std::string> argv;         // argv[0] is the path of the executable
    std::vector<std::string> environment;  // "NAME=value", the program's whole environment
    std::filesystem::path working_dir{};   // empty: the test's own
    std::filesystem::path stderr_file{};   // empty: discarded
};

struct ExitStatus {
    int code = -1;   // exit status, or -1 when ended by a signal
    int signal = 0;  // the signal that ended it, or 0
};

std::string Describe(const ExitStatus& status);

class Process {
public:
    explicit Process(LaunchOptions options);  // throws std::runtime_error when it cannot be started
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    pid_t pid() const { return pid_; }
    std::chrono::steady_clock::time_point started_at() const { return started_at_; }
    std::chrono::milliseconds age() const;

    // Whether `other` is this program or one it started (same process group).
    bool owns(pid_t other) const;

    // The exit status once the program has ended, or nothing after `timeout`.
    std::optional<ExitStatus> wait_for_exit(std::chrono::milliseconds timeout);
    bool running();

    // SIGKILL to the whole group, then reap.
    ExitStatus kill_group();
    // SIGTERM to the program so that it can clean up, SIGKILL after `grace`.
    ExitStatus terminate(std::chrono::milliseconds grace);

    std::string stderr_text() const;

private:
    LaunchOptions launch_;
    pid_t pid_ = -1;
    std::optional<ExitStatus> status_;
    std::chrono::steady_clock::time_point started_at_;
};

}  // namespace e2e
