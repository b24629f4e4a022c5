// The dissolve window of both programs, made for real on the null display:
// what its screen shows at each moment, on clicks and on exposes.
#include <gtest/gtest.h>

#include <algorithm>

#include "confirm/confirm_notice.h"
#include "tests/e2e/expect/bmp_image.h"
#include "tests/e2e/expect/dissolve_expectation.h"
#include "tests/soft/null_desk.h"

namespace {

using toolkit::ExposeEvent;

const std::filesystem::path kAssets = TEST_ASSETS;

const e2e::ExpectedSteps& ConfirmSteps() {
    static const e2e::ExpectedSteps steps(e2e::ReadBmp(kAssets / "logo.bmp"),
                                          e2e::ReadBmp(kAssets / "complete.bmp"),
                                          e2e::ReadPixelOrder(kAssets / "PixelLst.TXT"));
    return steps;
}

// The moment step k's tick falls due: Timer2 after 2 s switches the 25 ms
// timer on.
std::chrono::milliseconds StepDue(int step) {
    return 2000ms + 25ms * step;
}

class ConfirmOnNullDisplay : public testing::Test {
protected:
    ConfirmOnNullDisplay() { desk.start(notice.window()); }

    // The step the picture area shows, or -1 for no step.
    int shown_step() { return ConfirmSteps().match(desk.shown(e2e::kPictureInner)); }

    NullDesk desk;
    ConfirmNotice notice{desk.platform()};
};

TEST_F(ConfirmOnNullDisplay, IsShownAsItsOwnBorderlessWindowAtItsFixedPlace) {
    const auto& shown = desk.native().properties();
    EXPECT_TRUE(desk.native().shown());
    EXPECT_EQ(shown.role, toolkit::WindowRole::Main);
    EXPECT_EQ(shown.title, "Confirm");
    EXPECT_EQ((e2e::Rect{shown.rect.x, shown.rect.y, shown.rect.width, shown.rect.height}),
              e2e::kWindowRect);
    EXPECT_EQ(shown.icon.width, 32);
    EXPECT_EQ(shown.icon.height, 32);
}

TEST_F(ConfirmOnNullDisplay, ShowsTheLogoUntilTwoSecondsThenEachStepAtItsTick) {
    EXPECT_EQ(shown_step(), 0);
    for (int step = 1; step <= e2e::kLastStep; ++step) {
        desk.advance_to(StepDue(step) - 1ms);
        ASSERT_EQ(shown_step(), step - 1) << "before the tick of step " << step;
        desk.advance_to(StepDue(step));
        ASSERT_EQ(shown_step(), step) << "at the tick of step " << step;
    }
    desk.advance(10s);
    EXPECT_EQ(shown_step(), e2e::kLastStep);
}

TEST_F(ConfirmOnNullDisplay, EachClickOnThePictureAdvancesOneStepAlsoBeforeTheTimer) {
    const e2e::Rect picture = e2e::kPictureInner;
    for (int step = 1; step <= e2e::kLastStep + 2; ++step) {
        desk.click(picture.x + picture.width / 2, picture.y + picture.height / 2);
        ASSERT_EQ(shown_step(), std::min(step, e2e::kLastStep)) << "after click " << step;
    }
    desk.advance_to(StepDue(3));
    EXPECT_EQ(shown_step(), e2e::kLastStep);
}

// After the last step no tick can change anything, so the window waits for
// nothing but input: no wake-ups while the prompt waits for its answer.
TEST(ConfirmTimers, NoneWakesTheWindowAfterTheLastStep) {
    const struct {
        const char* name;
        int clicks;  // on the picture, right after start
        std::chrono::milliseconds last_tick;  // of the steps the clicks left
    } cases[] = {
        {"by the timer", 0, StepDue(e2e::kLastStep)},
        {"by clicks and the timer", 10, StepDue(e2e::kLastStep - 10)},
        {"by clicks before the timer", e2e::kLastStep, 0ms},
    };
    for (const auto& c : cases) {
        NullDesk desk;
        ConfirmNotice notice(desk.platform());
        desk.start(notice.window());
        for (int i = 1; i <= c.clicks; ++i) {
            if (i == e2e::kLastStep) {
                EXPECT_NE(desk.window().next_deadline(), std::nullopt) << c.name;
            }
            desk.click(100, 50);
        }
        if (c.clicks < e2e::kLastStep) {
            desk.advance_to(c.last_tick - 1ms);
            EXPECT_NE(desk.window().next_deadline(), std::nullopt) << c.name;
            desk.advance_to(c.last_tick);
        }
        EXPECT_EQ(ConfirmSteps().match(desk.shown(e2e::kPictureInner)), e2e::kLastStep) << c.name;
        EXPECT_EQ(desk.window().next_deadline(), std::nullopt) << c.name;
        desk.click(100, 50);
        EXPECT_EQ(ConfirmSteps().match(desk.shown(e2e::kPictureInner)), e2e::kLastStep) << c.name;
    }
}

// However late the program wakes for Timer2's tick, the steps keep to the
// schedule that tick was due on: 2000 + 25 k ms after the first frame.
TEST(ConfirmTimers, AStartTickHandledLateMovesNoStep) {
    for (const auto late : {3ms, 24ms}) {
        NullDesk desk;
        ConfirmNotice notice(desk.platform());
        desk.start(notice.window());
        desk.advance_to(StepDue(0) - 1ms);
        desk.display().advance_clock(1ms + late);  // woken this late for the tick
        desk.window().fire_due_timers();
        EXPECT_EQ(desk.window().next_deadline(), desk.display().now() - late + 25ms)
            << late.count() << " ms late";
    }
}

TEST_F(ConfirmOnNullDisplay, AClickAndTheTimerShareOneCounter) {
    desk.advance_to(StepDue(4));
    desk.click(100, 50);
    EXPECT_EQ(shown_step(), 5);
    desk.advance_to(StepDue(5));
    EXPECT_EQ(shown_step(), 6);
}

TEST_F(ConfirmOnNullDisplay, AnExposeDrawsExactlyTheLostPartAgainWithTheCurrentStep) {
    desk.advance_to(StepDue(12));
    const e2e::Image before = desk.shown({0, 0, e2e::kWindowRect.width, e2e::kWindowRect.height});
    struct Case {
        const char* name;
        raster::Rect lost;
    };
    const Case cases[] = {
        {"inside the picture", {40, 30, 50, 40}},
        {"over the picture's edge and the button", {0, 100, 200, 60}},
        {"the whole window", {0, 0, 368, 172}},
    };
    for (const Case& c : cases) {
        const raster::PixelView screen = desk.native().screen();
        widgets::FillRect(screen, c.lost, 0x00FF00);
        const std::size_t presented_before = desk.native().presented().size();
        desk.send(ExposeEvent{c.lost});
        EXPECT_EQ(desk.shown({0, 0, 368, 172}), before) << c.name;
        raster::Rect presented{0, 0, 0, 0};
        for (std::size_t i = presented_before; i < desk.native().presented().size(); ++i)
            presented = widgets::Unite(presented, desk.native().presented()[i]);
        const raster::Rect expected =
            widgets::Unite(c.lost, widgets::Intersect(c.lost, {18, 10, 333, 117}).width > 0
                                       ? raster::Rect{18, 10, 333, 117}
                                       : c.lost);
        EXPECT_EQ((e2e::Rect{presented.x, presented.y, presented.width, presented.height}),
                  (e2e::Rect{expected.x, expected.y, expected.width, expected.height}))
            << c.name << ": the lost part, and the picture area its paint blends whole";
    }
}

TEST_F(ConfirmOnNullDisplay, TabReachesThanksAndSpaceOrEnterPressesIt) {
    for (const toolkit::Key key : {toolkit::Key::Space, toolkit::Key::Enter}) {
        NullDesk fresh;
        ConfirmNotice other(fresh.platform());
        fresh.start(other.window());
        fresh.key(key);  // the picture has the focus: no button answers
        EXPECT_FALSE(fresh.window().ended());
        fresh.key(toolkit::Key::Tab);
        fresh.key(key);
        EXPECT_TRUE(fresh.window().ended());
    }
}

TEST(ConfirmRun, DispatchesTheDisplaysEventsAndTicksUntilThanksEndsIt) {
    NullDesk desk;
    ConfirmNotice notice(desk.platform());
    const toolkit::TimePoint start = desk.display().now();
    desk.display().set_time_limit(start + 60s);
    toolkit::null::NullWindow* native = desk.display().window(0);
    ASSERT_NE(native, nullptr);
    // "Thanks" (136, 136, 97 x 33) clicked once the dissolve has run its course.
    using Kind = toolkit::PointerEvent::Kind;
    native->queue(toolkit::PointerEvent{Kind::Press, 184, 152}, start + 3s);
    native->queue(toolkit::PointerEvent{Kind::Release, 184, 152}, start + 3s);
    EXPECT_EQ(notice.window().run(), 0);
    EXPECT_EQ(ConfirmSteps().match(desk.shown(e2e::kPictureInner)), e2e::kLastStep);
    EXPECT_EQ(desk.display().now(), start + 3s);
}

}  // namespace

namespace {

// `image` with each pixel as a `factor` x `factor` block.
e2e::Image Doubled(const e2e::Image& image) {
    e2e::Image out(image.width * 2, image.height * 2);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) out.at(x, y) = image.at(x / 2, y / 2);
    return out;
}

// A scale the screen cannot hold is lowered until the window fits, and the
// window is moved in just enough to lie on the screen.
TEST(ConfirmOnASmallScreen, IsScaledOnlyAsFarAsItFitsAndMovedOntoIt) {
    const struct {
        int scale;
        raster::Rect screen;
        int scale_used;
        raster::Rect placed;
    } cases[] = {
        {1, {0, 0, 1024, 768}, 1, {187, 275, 368, 172}},
        {2, {0, 0, 1366, 768}, 2, {374, 768 - 344, 736, 344}},
        {1000, {0, 0, 1600, 1200}, 4, {1600 - 1472, 1200 - 688, 1472, 688}},
        {1, {0, 0, 200, 200}, 1, {0, 200 - 172, 368, 172}},
    };
    for (const auto& c : cases) {
        NullDesk desk(c.scale, c.screen);
        ConfirmNotice notice(desk.platform());
        desk.start(notice.window());
        const raster::Rect placed = desk.native().properties().rect;
        EXPECT_EQ(desk.display().scale(), c.scale_used) << c.scale;
        EXPECT_EQ((e2e::Rect{placed.x, placed.y, placed.width, placed.height}),
                  (e2e::Rect{c.placed.x, c.placed.y, c.placed.width, c.placed.height}))
            << c.scale << " on " << c.screen.width << " x " << c.screen.height;
    }
}

TEST(ConfirmOnADoubleDensityScreen, IsTwiceTheSizeAndEveryLogicalPixelOfThePictureIsExact) {
    // A screen the doubled window fits at its doubled place.
    NullDesk desk(2, {0, 0, 1600, 1200});
    ConfirmNotice notice(desk.platform());
    desk.start(notice.window());
    const raster::Rect placed = desk.native().properties().rect;
    EXPECT_EQ((e2e::Rect{placed.x, placed.y, placed.width, placed.height}),
              (e2e::Rect{187 * 2, 275 * 2, 368 * 2, 172 * 2}));
    const e2e::Rect inner{18 * 2, 10 * 2, 333 * 2, 117 * 2};
    EXPECT_EQ(desk.shown(inner), Doubled(ConfirmSteps()[0]));
    desk.advance_to(StepDue(13));
    EXPECT_EQ(desk.shown(inner), Doubled(ConfirmSteps()[13]));
    // The sunken border is two device pixels a line: shadow, then black.
    EXPECT_EQ(desk.shown({16 * 2, 20 * 2, 4, 1}).pixels,
              (std::vector<std::uint32_t>{0x808080, 0x808080, 0x000000, 0x000000}));
}

}  // namespace
