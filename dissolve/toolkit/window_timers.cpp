/*
 * Holds a window's timers, runs the handlers of those that are due and reports the earliest
 * deadline to wait for. Due timers are gathered and sorted first, then each is asked again for its
 * tick just before its handler runs. During a handler, the moment its tick was due stands in for
 * the current time, so a timer switched on there is not delayed by a late tick.
 */
#include "dissolve/toolkit/window_timers.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace toolkit {

class WindowTimers::ScheduledTimer final : public Timer {
public:
    // Asks the owner for the time even when the timer starts disabled, so the owner's clock must
    // already be callable.
    ScheduledTimer(const TimerProperties& properties, const WindowTimers& owner)
        : owner_(owner),
          schedule_(
              TimerSchedule::waiting_for_start(std::chrono::milliseconds(properties.interval_ms))) {
        set_enabled(properties.enabled);
    }

    void set_enabled(bool enabled) override {
        schedule_.set_enabled(enabled, owner_.switching_time());
    }
    void set_idle(bool idle) override { schedule_.set_idle(idle, owner_.switching_time()); }

    TimerSchedule& schedule() { return schedule_; }
    const TimerSchedule& schedule() const { return schedule_; }

private:
    const WindowTimers& owner_;
    TimerSchedule schedule_;
};

WindowTimers::WindowTimers(std::function<Clock::time_point()> now) : now_(std::move(now)) {}

WindowTimers::~WindowTimers() = default;

Timer& WindowTimers::add(const TimerProperties& properties) {
    // Held by pointer, so references handed out stay valid as the vector grows.
    timers_.push_back(std::make_unique<ScheduledTimer>(properties, *this));
    return *timers_.back();
}

void WindowTimers::start(Clock::time_point now) {
    for (const auto& timer : timers_) timer->schedule().start(now);
}

void WindowTimers::fire_due(const std::function<bool()>& after_tick) {
    const Clock::time_point now = now_();
    std::vector<ScheduledTimer*> due;
    for (const auto& timer : timers_) {
        if (const auto deadline = timer->schedule().deadline(); deadline && *deadline <= now)
            due.push_back(timer.get());
    }
    // Each entry has a deadline, as no handler has run since they were gathered. Equal deadlines
    // keep the order of adding.
    std::stable_sort(due.begin(), due.end(), [](ScheduledTimer* a, ScheduledTimer* b) {
        return *a->schedule().deadline() < *b->schedule().deadline();
    });
    for (ScheduledTimer* timer : due) {
        // An earlier handler may have switched this timer off or idle, and then there is no tick
        // to take. Without a handler the tick is still used up.
        const auto ticked = timer->schedule().take_tick(now_());
        if (!ticked || !timer->on_tick) continue;
        tick_due_ = ticked;
        timer->on_tick();
        tick_due_.reset();
        // Stopping here leaves the remaining timers' ticks untaken, so they are still due at the
        // next call.
        if (!after_tick()) return;
    }
}

std::optional<WindowTimers::Clock::time_point> WindowTimers::next_deadline() const {
    std::optional<Clock::time_point> earliest;
    for (const auto& timer : timers_) {
        const auto deadline = timer->schedule().deadline();
        if (deadline && (!earliest || *deadline < *earliest)) earliest = deadline;
    }
    return earliest;
}

WindowTimers::Clock::time_point WindowTimers::switching_time() const {
    // If a tick due at 100 is handled at 107, a timer of interval 50 switched on by its handler is
    // due at 150, not 157.
    return tick_due_ ? *tick_due_ : now_();
}

}  // namespace toolkit
