// A timer of a window: its schedule, switched at the time its window gives
// (see SoftWindow::switching_time). Time counts for it from the window's
// first frame on the screen.
#pragma once

#include <functional>

#include "dissolve/toolkit/display.h"
#include "dissolve/toolkit/toolkit.h"
#include "dissolve/widgets/timer_schedule.h"

namespace toolkit {

class SoftTimer final : public Timer {
public:
    SoftTimer(const TimerProperties& properties, std::function<TimePoint()> switching_time)
        : switching_time_(std::move(switching_time)),
          schedule_(widgets::TimerSchedule::WaitingForStart(
              std::chrono::milliseconds(properties.interval_ms))) {
        set_enabled(properties.enabled);
    }

    void set_enabled(bool enabled) override { schedule_.set_enabled(enabled, switching_time_()); }
    void set_idle(bool idle) override { schedule_.set_idle(idle, switching_time_()); }

    widgets::TimerSchedule& schedule() { return schedule_; }
    const widgets::TimerSchedule& schedule() const { return schedule_; }

private:
    std::function<TimePoint()> switching_time_;
    widgets::TimerSchedule schedule_;
};

}  // namespace toolkit
