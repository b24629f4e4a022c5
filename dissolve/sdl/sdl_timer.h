// A timer of the window: its schedule, switched against the steady clock.
// Time counts for it from the window's first frame on the screen.
#pragma once

#include "dissolve/toolkit/toolkit.h"
#include "dissolve/widgets/timer_schedule.h"

namespace toolkit::sdl {

class SdlTimer final : public Timer {
public:
    explicit SdlTimer(const TimerProperties& properties)
        : schedule_(widgets::TimerSchedule::WaitingForStart(
              std::chrono::milliseconds(properties.interval_ms))) {
        set_enabled(properties.enabled);
    }

    void set_enabled(bool enabled) override {
        schedule_.set_enabled(enabled, widgets::TimerSchedule::Clock::now());
    }

    widgets::TimerSchedule& schedule() { return schedule_; }

private:
    widgets::TimerSchedule schedule_;
};

}  // namespace toolkit::sdl
