/*
 * Hands termination signals from a handler to the event loop through a pipe, one byte holding each
 * signal's number. The constructor installs the handlers, the loop polls the read end and asks
 * which signal came, and the destructor restores what was there before.
 */
#include "dissolve/x11/termination_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

namespace toolkit::x11 {

namespace {

constexpr std::array<int, 3> kSignals{SIGTERM, SIGINT, SIGHUP};

int write_end = -1;

void OnSignal(int signal) {
    // The interrupted code may be about to read errno, which the write can change.
    const int saved = errno;
    const auto number = static_cast<unsigned char>(signal);
    // A full pipe already holds a signal to end on.
    [[maybe_unused]] const ssize_t written = write(write_end, &number, 1);
    errno = saved;
}

}  // namespace

TerminationSignals::TerminationSignals() {
    int ends[2];
    // Non-blocking, so the handler cannot hang on a full pipe. On failure the read end stays -1,
    // which poll ignores, and the signals keep their earlier handling.
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
    read_end_ = ends[0];
    write_end = ends[1];
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        sigaction(kSignals[i], nullptr, &previous_[i]);
        // A signal ignored on entry (nohup) stays ignored.
        if (previous_[i].sa_handler != SIG_IGN) sigaction(kSignals[i], &action, nullptr);
    }
}

TerminationSignals::~TerminationSignals() {
    if (read_end_ < 0) return;
    // Handlers go first, so that none runs with its pipe closed.
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        sigaction(kSignals[i], &previous_[i], nullptr);
    close(std::exchange(write_end, -1));
    close(read_end_);
}

std::optional<int> TerminationSignals::caught(const pollfd& polled) const {
    unsigned char number = 0;
    if (read_end_ < 0 || !(polled.revents & POLLIN) || read(read_end_, &number, 1) != 1)
        return std::nullopt;
    return number;
}

void TerminationSignals::end_as(int signal) {
    ::signal(signal, SIG_DFL);
    raise(signal);
    std::_Exit(128 + signal);  // not reached: the default ends the process
}

}  // namespace toolkit::x11
