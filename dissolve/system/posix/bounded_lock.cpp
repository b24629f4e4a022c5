#include "dissolve/system/posix/bounded_lock.h"

#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>

namespace {

void WakeUp(int) {}

// For the time of a wait: SIGALRM to this thread every few milliseconds,
// caught by a handler that does nothing and does not restart the call, so
// that a blocked flock returns with EINTR and the wait can look at its
// deadline. Periodic, so that a tick just before the call blocks is followed
// by another.
class WakeUps {
public:
    WakeUps() {
        struct sigaction action {};
        action.sa_handler = WakeUp;
        sigemptyset(&action.sa_mask);
        sigaction(SIGALRM, &action, &previous_);
        sigevent event{};
        event.sigev_notify = SIGEV_THREAD_ID;
        event.sigev_signo = SIGALRM;
        event._sigev_un._tid = gettid();
        armed_ = timer_create(CLOCK_MONOTONIC, &event, &timer_) == 0;
        const timespec every{0, 20'000'000};
        const itimerspec ticks{every, every};
        if (armed_) timer_settime(timer_, 0, &ticks, nullptr);
    }
    // A tick raised before the timer is gone is delivered to the handler
    // still in place: the signal is not blocked.
    ~WakeUps() {
        if (armed_) timer_delete(timer_);
        sigaction(SIGALRM, &previous_, nullptr);
    }
    WakeUps(const WakeUps&) = delete;
    WakeUps& operator=(const WakeUps&) = delete;

    bool armed() const { return armed_; }

private:
    struct sigaction previous_ {};
    timer_t timer_{};
    bool armed_ = false;
};

}  // namespace

int LockExclusiveWithin(int fd, std::chrono::milliseconds limit) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
    if (errno != EWOULDBLOCK && errno != EINTR) return errno;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    const WakeUps wake_ups;
    if (!wake_ups.armed()) return errno;
    for (;;) {
        if (flock(fd, LOCK_EX) == 0) return 0;
        if (errno != EINTR) return errno;
        if (std::chrono::steady_clock::now() >= deadline) return EWOULDBLOCK;
    }
}
