// When a timer ticks: a fixed rate against a monotonic clock. Each deadline
// is the previous one plus the interval, so ticks do not drift; a deadline
// passed by more than one interval is dropped, not made up, so a program that
// stalled does not get a burst of ticks. Time is passed in, never read here.
//
// A schedule can be made waiting for its start, the moment from which time
// counts (for a window's timers: its first frame on the screen). Switched on
// before then, it starts one interval after the start.
#pragma once

#include <chrono>
#include <optional>

namespace toolkit {

class TimerSchedule {
public:
    using Clock = std::chrono::steady_clock;

    // An interval of zero or less never ticks. Counts from when it is
    // switched on.
    explicit TimerSchedule(Clock::duration interval) : interval_(interval) {}
    // Counts from start() or from being switched on after it.
    static TimerSchedule waiting_for_start(Clock::duration interval);

    // Switching on starts the schedule one interval after `now` (or after the
    // start, while waiting for it); switching on while on keeps the schedule
    // it has.
    void set_enabled(bool enabled, Clock::time_point now);
    bool enabled() const { return enabled_; }

    // An idle schedule keeps its state but has no deadline, so nothing
    // waits for it. Busy again, it goes on at the first point of its grid
    // after `now`.
    void set_idle(bool idle, Clock::time_point now);

    // Time counts from `now`; a schedule switched on starts one interval
    // later. Once started, further starts change nothing.
    void start(Clock::time_point now);

    // The next deadline; nothing while off, idle or waiting for the start.
    std::optional<Clock::time_point> deadline() const;

    // When a tick is due at `now`, the moment it was due, and moves on to the
    // next deadline; nothing when none is due.
    std::optional<Clock::time_point> take_tick(Clock::time_point now);

private:
    Clock::duration interval_;
    bool started_ = true;
    bool enabled_ = false;
    bool idle_ = false;
    Clock::time_point next_{};
};

}  // namespace toolkit
