#include "dissolve/toolkit/timer_schedule.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using toolkit::TimerSchedule;

namespace {

const TimerSchedule::Clock::time_point kStart = TimerSchedule::Clock::time_point{} + 1000s;

}  // namespace

TEST(TimerSchedule, OffAtFirstAndStartsOneIntervalAfterSwitchingOn) {
    TimerSchedule timer(25ms);
    EXPECT_FALSE(timer.enabled());
    EXPECT_EQ(timer.deadline(), std::nullopt);
    EXPECT_FALSE(timer.take_tick(kStart + 1h));

    timer.set_enabled(true, kStart);
    EXPECT_EQ(timer.deadline(), kStart + 25ms);
    EXPECT_FALSE(timer.take_tick(kStart + 24999us));
    EXPECT_TRUE(timer.take_tick(kStart + 25ms));
    EXPECT_FALSE(timer.take_tick(kStart + 25ms));
}

TEST(TimerSchedule, LateTicksDoNotPushTheScheduleOn) {
    TimerSchedule timer(25ms);
    timer.set_enabled(true, kStart);
    // Each tick taken 3 ms late: the deadlines stay on the 25 ms grid.
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(timer.take_tick(kStart + i * 25ms + 3ms), kStart + i * 25ms);
        EXPECT_EQ(timer.deadline(), kStart + (i + 1) * 25ms);
    }
}

TEST(TimerSchedule, TicksLateByMoreThanAnIntervalAreDropped) {
    TimerSchedule timer(25ms);
    timer.set_enabled(true, kStart);
    // Woken 110 ms after the first deadline: the deadlines at 25, 50, 75 and
    // 100 ms are past; only the one at 125 ms (late by 10 ms) ticks.
    EXPECT_EQ(timer.take_tick(kStart + 135ms), kStart + 125ms);
    EXPECT_FALSE(timer.take_tick(kStart + 135ms));
    EXPECT_EQ(timer.deadline(), kStart + 150ms);
    // Exactly one interval late: the next deadline ticks on time instead.
    EXPECT_TRUE(timer.take_tick(kStart + 175ms));
    EXPECT_EQ(timer.deadline(), kStart + 200ms);
}

TEST(TimerSchedule, SwitchingOnWhileOnKeepsTheSchedule) {
    TimerSchedule timer(2000ms);
    timer.set_enabled(true, kStart);
    timer.set_enabled(true, kStart + 1500ms);
    EXPECT_EQ(timer.deadline(), kStart + 2000ms);
    EXPECT_TRUE(timer.take_tick(kStart + 2000ms));
    timer.set_enabled(true, kStart + 2100ms);
    EXPECT_EQ(timer.deadline(), kStart + 4000ms);
}

TEST(TimerSchedule, SwitchingOffAndOnRestartsFromNow) {
    TimerSchedule timer(25ms);
    timer.set_enabled(true, kStart);
    timer.set_enabled(false, kStart + 10ms);
    EXPECT_FALSE(timer.enabled());
    EXPECT_FALSE(timer.take_tick(kStart + 30ms));
    timer.set_enabled(true, kStart + 40ms);
    EXPECT_EQ(timer.deadline(), kStart + 65ms);
}

TEST(TimerSchedule, AnIdleScheduleWaitsForNothingAndResumesOnItsGrid) {
    TimerSchedule timer(25ms);
    timer.set_enabled(true, kStart);
    timer.set_idle(true, kStart + 10ms);
    EXPECT_TRUE(timer.enabled());
    EXPECT_EQ(timer.deadline(), std::nullopt);
    EXPECT_FALSE(timer.take_tick(kStart + 1h));
    // Busy again before its next deadline passed: that deadline stands.
    timer.set_idle(false, kStart + 20ms);
    EXPECT_EQ(timer.deadline(), kStart + 25ms);
    // Busy again long after: the first grid point after then, no tick made up.
    timer.set_idle(true, kStart + 30ms);
    timer.set_idle(false, kStart + 1010ms);
    EXPECT_EQ(timer.deadline(), kStart + 1025ms);
    timer.set_idle(true, kStart + 1030ms);
    timer.set_idle(false, kStart + 1050ms);  // on a grid point: the next one
    EXPECT_EQ(timer.deadline(), kStart + 1075ms);
}

TEST(TimerSchedule, AnIdleScheduleSwitchedOnStaysIdle) {
    TimerSchedule timer(2000ms);
    timer.set_idle(true, kStart);
    timer.set_enabled(true, kStart);
    EXPECT_EQ(timer.deadline(), std::nullopt);
    timer.set_idle(false, kStart + 500ms);
    EXPECT_EQ(timer.deadline(), kStart + 2000ms);
}

TEST(TimerSchedule, AZeroIntervalNeverTicks) {
    TimerSchedule timer(0ms);
    timer.set_enabled(true, kStart);
    EXPECT_TRUE(timer.enabled());
    EXPECT_EQ(timer.deadline(), std::nullopt);
    EXPECT_FALSE(timer.take_tick(kStart + 1h));
}

TEST(TimerSchedule, SwitchedOnBeforeItsStartCountsFromTheStart) {
    // Like a window's timers: made and switched on at load, the first frame
    // on the screen 37 ms later.
    TimerSchedule slow = TimerSchedule::waiting_for_start(2000ms);
    TimerSchedule fast = TimerSchedule::waiting_for_start(25ms);
    slow.set_enabled(true, kStart);
    EXPECT_TRUE(slow.enabled());
    EXPECT_EQ(slow.deadline(), std::nullopt);
    EXPECT_FALSE(slow.take_tick(kStart + 1h));

    slow.start(kStart + 37ms);
    fast.start(kStart + 37ms);
    EXPECT_EQ(slow.deadline(), kStart + 2037ms);
    EXPECT_EQ(fast.deadline(), std::nullopt);
    // The start is kept: a second start moves nothing.
    slow.start(kStart + 500ms);
    EXPECT_TRUE(slow.take_tick(kStart + 2037ms));
    EXPECT_EQ(slow.deadline(), kStart + 4037ms);
    // Switched on after the start, a timer counts from then on its own grid.
    fast.set_enabled(true, kStart + 2038ms);
    EXPECT_EQ(fast.deadline(), kStart + 2063ms);
}

TEST(TimerSchedule, SwitchedOnAndOffBeforeItsStartStaysOff) {
    TimerSchedule timer = TimerSchedule::waiting_for_start(25ms);
    timer.set_enabled(true, kStart);
    timer.set_enabled(false, kStart + 5ms);
    timer.start(kStart + 10ms);
    EXPECT_FALSE(timer.enabled());
    EXPECT_EQ(timer.deadline(), std::nullopt);
    timer.set_enabled(true, kStart + 40ms);
    EXPECT_EQ(timer.deadline(), kStart + 65ms);
}

TEST(TimerSchedule, AScheduleNotWaitingIgnoresAStart) {
    TimerSchedule timer(25ms);
    timer.set_enabled(true, kStart);
    timer.start(kStart + 10ms);
    EXPECT_EQ(timer.deadline(), kStart + 25ms);
}
