/*
 * Keeps a timer's fixed-rate grid as one next deadline that ticks move by whole intervals. Being
 * off, idle or not yet started hides that deadline without erasing it.
 */
#include "dissolve/toolkit/timer_schedule.h"

namespace toolkit {

TimerSchedule TimerSchedule::waiting_for_start(Clock::duration interval) {
    TimerSchedule schedule(interval);
    schedule.started_ = false;
    return schedule;
}

void TimerSchedule::set_enabled(bool enabled, Clock::time_point now) {
    // A value set before the start is replaced by start().
    if (enabled && !enabled_) next_ = now + interval_;
    enabled_ = enabled;
}

void TimerSchedule::set_idle(bool idle, Clock::time_point now) {
    // With interval 10, next_ 20 and now 45, next_ becomes 50. The test for a positive interval
    // also guards the division.
    if (!idle && idle_ && interval_ > Clock::duration::zero() && next_ <= now)
        next_ += ((now - next_) / interval_ + 1) * interval_;
    idle_ = idle;
}

void TimerSchedule::start(Clock::time_point now) {
    if (started_) return;
    started_ = true;
    next_ = now + interval_;
}

std::optional<TimerSchedule::Clock::time_point> TimerSchedule::deadline() const {
    if (!started_ || !enabled_ || idle_ || interval_ <= Clock::duration::zero()) return std::nullopt;
    return next_;
}

std::optional<TimerSchedule::Clock::time_point> TimerSchedule::take_tick(Clock::time_point now) {
    const auto due = deadline();
    if (!due || now < *due) return std::nullopt;
    // The latest deadline not after `now` is late by less than one interval;
    // the ones before it are dropped.
    const auto ticked = *due + (now - *due) / interval_ * interval_;
    // With interval 10, a deadline of 20 and now 45, the tick returned is 40 and the next is 50.
    next_ = ticked + interval_;
    return ticked;
}

}  // namespace toolkit
