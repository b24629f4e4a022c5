// The timers of one window, each on a TimerSchedule, against the clock the
// window gives. While a tick is handled, timers are switched at the moment
// it was due, so that a timer switched on by another's tick keeps to that
// tick's schedule however late the program woke for it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "dissolve/toolkit/timer_schedule.h"
#include "dissolve/toolkit/toolkit.h"

namespace toolkit {

class WindowTimers {
public:
    using Clock = TimerSchedule::Clock;

    explicit WindowTimers(std::function<Clock::time_point()> now);
    ~WindowTimers();
    WindowTimers(const WindowTimers&) = delete;
    WindowTimers& operator=(const WindowTimers&) = delete;

    // A timer that waits for start() before its time counts.
    Timer& add(const TimerProperties& properties);
    // Time counts for every timer from `now`: for a window, its first frame
    // on the screen.
    void start(Clock::time_point now);
    // Raises the tick of every timer due now, earliest first; one late by
    // more than its interval is dropped by its schedule. `after_tick` runs
    // after each handler, and returns false to raise no more.
    void fire_due(const std::function<bool()>& after_tick);
    // The earliest deadline of a running timer.
    std::optional<Clock::time_point> next_deadline() const;

private:
    class ScheduledTimer;
    Clock::time_point switching_time() const;

    std::function<Clock::time_point()> now_;
    std::vector<std::unique_ptr<ScheduledTimer>> timers_;
    std::optional<Clock::time_point> tick_due_;  // of the tick being handled
};

}  // namespace toolkit
