#include "dissolve/widgets/timer_schedule.h"

namespace widgets {

void TimerSchedule::set_enabled(bool enabled, Clock::time_point now) {
    if (enabled && !enabled_) next_ = now + interval_;
    enabled_ = enabled;
}

std::optional<TimerSchedule::Clock::time_point> TimerSchedule::deadline() const {
    if (!enabled_ || interval_ <= Clock::duration::zero()) return std::nullopt;
    return next_;
}

bool TimerSchedule::take_tick(Clock::time_point now) {
    const auto due = deadline();
    if (!due || now < *due) return false;
    // The latest deadline not after `now` is late by less than one interval;
    // the ones before it are dropped.
    const auto missed = (now - *due) / interval_;
    next_ = *due + (missed + 1) * interval_;
    return true;
}

}  // namespace widgets
