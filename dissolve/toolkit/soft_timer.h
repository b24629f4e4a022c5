// A timer of a window: its schedule, switched against the display's clock.
// Time counts for it from the window's first frame on the screen.
#pragma once

#include "dissolve/toolkit/display.h"
#include "dissolve/toolkit/toolkit.h"
#include "dissolve/widgets/timer_schedule.h"

namespace toolkit {

class SoftTimer final : public Timer {
public:
    // `display` must outlive the timer.
    SoftTimer(const TimerProperties& properties, const Display& display)
        : display_(display),
          schedule_(widgets::TimerSchedule::WaitingForStart(
              std::chrono::milliseconds(properties.interval_ms))) {
        set_enabled(properties.enabled);
    }

    void set_enabled(bool enabled) override { schedule_.set_enabled(enabled, display_.now()); }
    void set_idle(bool idle) override { schedule_.set_idle(idle, display_.now()); }

    widgets::TimerSchedule& schedule() { return schedule_; }
    const widgets::TimerSchedule& schedule() const { return schedule_; }

private:
    const Display& display_;
    widgets::TimerSchedule schedule_;
};

}  // namespace toolkit
