// When a timer ticks: a fixed rate against a monotonic clock. Each deadline
// is the previous one plus the interval, so ticks do not drift; a deadline
// passed by more than one interval is dropped, not made up, so a program that
// stalled does not get a burst of ticks. Time is passed in, never read here.
#pragma once

#include <chrono>
#include <optional>

namespace widgets {

class TimerSchedule {
public:
    using Clock = std::chrono::steady_clock;

    // An interval of zero or less never ticks.
    explicit TimerSchedule(Clock::duration interval) : interval_(interval) {}

    // Switching on starts the schedule one interval after `now`; switching on
    // while on keeps the schedule it has.
    void set_enabled(bool enabled, Clock::time_point now);
    bool enabled() const { return enabled_; }

    // The next deadline; nothing while off.
    std::optional<Clock::time_point> deadline() const;

    // True when a tick is due at `now`, and moves on to the next deadline.
    bool take_tick(Clock::time_point now);

private:
    Clock::duration interval_;
    bool enabled_ = false;
    Clock::time_point next_{};
};

}  // namespace widgets
