/*
 * Checks when a repeating timer falls due, with the current time passed in as an argument so that
 * nothing sleeps. Switching on sets the first deadline, and take_tick both answers whether a tick
 * is due and moves the deadline on. The order of the calls therefore matters in each test.
 */
#include "dissolve/widgets/timer_schedule.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using widgets::TimerSchedule;

namespace {

const TimerSchedule::Clock::time_point kStart = TimerSchedule::Clock::time_point{} + 1000s;

}  // namespace

TEST(TimerSchedule, OffAtFirstAndStartsOneIntervalAfterSwitchingOn) {
    TimerSchedule timer(25ms);
    EXPECT_FALSE(timer.enabled());
    EXPECT_EQ(timer.deadline(), std::nullopt);
    EXPECT_FALSE(timer.take_tick(kStart + 1h));

    // The deadline itself counts as due, but one microsecond before it does not. Asking again at
    // the same moment gives no second tick.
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
        EXPECT_TRUE(timer.take_tick(kStart + i * 25ms + 3ms));
        // The first tick is taken at 28 ms, yet the next deadline is 50 ms and not 53.
        EXPECT_EQ(timer.deadline(), kStart + (i + 1) * 25ms);
    }
}

TEST(TimerSchedule, TicksLateByMoreThanAnIntervalAreDropped) {
    TimerSchedule timer(25ms);
    timer.set_enabled(true, kStart);
    // Woken 110 ms after the first deadline: the deadlines at 25, 50, 75 and
    // 100 ms are past; only the one at 125 ms (late by 10 ms) ticks.
    EXPECT_TRUE(timer.take_tick(kStart + 135ms));
    EXPECT_FALSE(timer.take_tick(kStart + 135ms));
    EXPECT_EQ(timer.deadline(), kStart + 150ms);
    // Exactly one interval late: the next deadline ticks on time instead.
    EXPECT_TRUE(timer.take_tick(kStart + 175ms));
    // At 175 ms the deadline of 150 is exactly 25 ms late and is dropped; the one at 175 ticks,
    // which leaves 200.
    EXPECT_EQ(timer.deadline(), kStart + 200ms);
}

TEST(TimerSchedule, SwitchingOnWhileOnKeepsTheSchedule) {
    TimerSchedule timer(2000ms);
    timer.set_enabled(true, kStart);
    // A restart here would move the deadline to 3500 ms, and the later one at 2100 ms would move
    // it to 4100.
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
    // 40 + 25 = 65 ms: the old grid of 50 and 75 ms is forgotten.
    EXPECT_EQ(timer.deadline(), kStart + 65ms);
}

// The timer still reports itself as enabled, but without a deadline it never wakes its owner.
TEST(TimerSchedule, AZeroIntervalNeverTicks) {
    TimerSchedule timer(0ms);
    timer.set_enabled(true, kStart);
    EXPECT_TRUE(timer.enabled());
    EXPECT_EQ(timer.deadline(), std::nullopt);
    EXPECT_FALSE(timer.take_tick(kStart + 1h));
}
