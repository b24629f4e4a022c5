// SIGTERM, SIGINT and SIGHUP turned into a readable descriptor for the event
// wait, so that the program can clean up before it ends as the signal's
// default would (the accessibility bridge must take its socket away).
//
// One at a time in the process: the handler writes to a pipe it knows by a
// static. Handlers set here are not inherited: exec resets them.
#pragma once

#include <poll.h>
#include <signal.h>

#include <array>
#include <optional>

namespace toolkit::x11 {

class TerminationSignals {
public:
    TerminationSignals();
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // What to poll; readable once a signal came.
    pollfd poll_entry() const { return {read_end_, POLLIN, 0}; }
    // The signal that came, when `polled` is readable.
    std::optional<int> caught(const pollfd& polled) const;
    // Ends the process as `signal` would have without our handler.
    [[noreturn]] static void end_as(int signal);

private:
    int read_end_ = -1;
    std::array<struct sigaction, 3> previous_{};
};

}  // namespace toolkit::x11
