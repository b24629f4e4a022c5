// Confirm as the user meets it: its window on a real X server, with and
// without a window manager, judged by the pixels on the screen.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "tests/e2e/dissolve_program.h"
#include "tests/e2e/expect/bmp_image.h"
#include "tests/e2e/harness/covering_window.h"
#include "tests/e2e/harness/desktop_session.h"
#include "tests/e2e/harness/poll.h"
#include "tests/e2e/harness/sandbox.h"

namespace e2e {
namespace {

// Paths set by the build as macros. The tests also rely on PixelLst.TXT lying in the same folder
// as the Confirm executable.
const std::filesystem::path kConfirm = E2E_CONFIRM;
const std::filesystem::path kAssets = E2E_ASSETS;

constexpr auto kAppear = 10s;
constexpr auto kExit = 10s;
constexpr auto kDissolved = 20s;  // the timer's 2 s and 625 ms, with room for a loaded machine

// "Thanks": 2040, 2040, 1455 x 495 twips.
constexpr int kThanksX = 136 + 97 / 2;
// At 15 twips a pixel, 2040 is 136 and 1455 x 495 is 97 x 33. Half the size is added, so a click
// lands 184, 152 from the window's corner, in the middle of the button.
constexpr int kThanksY = 136 + 33 / 2;

// Both pictures are read as the struct is constructed, so a missing or malformed file throws from
// ReadBmp and no half-filled object exists.
struct Pictures {
    Image logo = ReadBmp(kAssets / "logo.bmp");
    Image complete = ReadBmp(kAssets / "complete.bmp");
};

const Pictures& ConfirmPictures() {
    // A function-local static decodes the files once, on the first call instead of before main, so
    // an exception from ReadBmp reaches the test that asked. If construction throws, the next call
    // tries again.
    static const Pictures pictures;
    return pictures;
}

class ConfirmProgram : public testing::Test {
protected:
    static Running StartShowingLogo(DesktopSession& session, const std::vector<std::string>& argv) {
        return StartShowingInitialPicture(session, argv, ConfirmPictures().logo);
    }

    // Runs a private copy with its own PixelLst.TXT, so the list beside the built executable stays
    // untouched for the tests that read it.
    static Running StartWithOrder(DesktopSession& session, const PixelOrderList& order) {
        return StartShowingLogo(
            session, {CopyProgram(kConfirm, session.temp / "program", OrderText(order)).string()});
    }
};

// The parameter says whether the session runs a window manager.
class ConfirmWithManager : public ConfirmProgram, public testing::WithParamInterface<bool> {};

TEST_P(ConfirmWithManager, WindowIsBorderlessAtItsFixedPlaceWithoutTaskbarEntry) {
    DesktopSession session({.window_manager = GetParam()});
    const Running run = StartShowingLogo(session, {kConfirm.string()});
    ASSERT_NE(run.window, None);
    // Polled instead of checked once, because a window manager may still move or resize the window
    // after it is mapped. The failure text gives the rectangle measured at the start.
    EXPECT_TRUE(
        PollUntil([&] { return session.windows.geometry(run.window) == kWindowRect; }, kAppear))
        << "placed at " << run.placed.x << "," << run.placed.y << " size " << run.placed.width
        << "x" << run.placed.height;
    // A manager that decorates a window puts it inside a larger frame, so equal rectangles mean
    // nothing was added around it.
    EXPECT_EQ(session.windows.geometry(session.windows.frame(run.window)), kWindowRect)
        << "a frame adds a border or title bar";
    // Managers leave an override-redirect window alone, so such a window needs neither the
    // decoration hint nor the taskbar hint. Either way of staying undecorated and unlisted passes.
    const bool override_redirect = session.windows.override_redirect(run.window);
    // Without a manager nothing would decorate it: the hint matters only
    // under one.
    if (session.server.has_window_manager()) {
        EXPECT_TRUE(override_redirect || session.windows.motif_decorations(run.window) == false)
            << "the window asks for decorations";
    }
    EXPECT_TRUE(override_redirect ||
                session.windows.has_net_wm_state(run.window, "_NET_WM_STATE_SKIP_TASKBAR"))
        << "the window would get a taskbar entry";
    EXPECT_EQ(session.windows.name(run.window), "Confirm");
}

TEST_P(ConfirmWithManager, TabReachesThanksAndSpacePressesIt) {
    DesktopSession session({.window_manager = GetParam()});
    const Running run = StartShowingLogo(session, {kConfirm.string()});
    ASSERT_NE(run.window, None);
    // Keys sent before the program has the focus would go elsewhere, and the test would then fail
    // for a reason that has nothing to do with tab order.
    ASSERT_TRUE(WaitForFocus(session, run)) << "the window never got the keyboard focus";
    session.input.press_key(XK_Tab);
    session.input.press_key(XK_space);
    const auto status = run.process->wait_for_exit(kExit);
    // An empty status means the wait ran out. It must be ruled out before status is dereferenced
    // for the exit code.
    ASSERT_TRUE(status) << "still running after Tab, Space";
    EXPECT_EQ(status->code, 0) << Describe(*status) << "; stderr: " << run.process->stderr_text();
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutManager, ConfirmWithManager, testing::Values(false, true),
                         [](const auto& p) { return p.param ? "openbox" : "bare"; });

TEST_F(ConfirmProgram, ShowsTheLogoThenDissolvesStepByStepAfterTwoSeconds) {
    DesktopSession session;
    const Running run = StartShowingLogo(session, {kConfirm.string()});
    ASSERT_NE(run.window, None);
    // Uses the list from the executable's own folder, the same one the program started here reads,
    // so the expected steps follow whatever order that file holds.
    const ExpectedSteps steps(ConfirmPictures().logo, ConfirmPictures().complete,
                              ReadPixelOrder(kConfirm.parent_path() / "PixelLst.TXT"));

    // Starts with step 0 because StartShowingLogo has already waited for the logo. Only changes
    // are appended, so repeated captures of one step count once.
    std::vector<int> seen = {0};
    std::chrono::milliseconds first_step_at{};
    int unknown_frames = 0;
    const auto done = session.screen.wait_until(
        run.picture,
        [&](const Image& shown) {
            // A picture equal to no step gives -1. It is counted instead of failing at once, so
            // the wait can still reach the last step and the later checks report everything
            // together.
            const int step = steps.match(shown);
            if (step < 0) {
                ++unknown_frames;
            } else if (step != seen.back()) {
                // True only for the first change away from the logo. The time counts from the last
                // look without a window, which is no later than the first frame, so the measured
                // span can be too long but not too short, and a correct program cannot fail the
                // check against kTimerStart.
                if (seen.size() == 1)
                    first_step_at = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - run.not_shown_at);
                seen.push_back(step);
            }
            return step == kLastStep;
        },
        kDissolved);
    ASSERT_TRUE(done.satisfied) << "not the completion picture: "
                                << DescribeDifference(done.last, steps[kLastStep]);
    EXPECT_GE(first_step_at, kTimerStart)
        << "the dissolve started before the timer, counted from the window's first frame";
    EXPECT_TRUE(std::ranges::is_sorted(seen)) << "a step went back";
    // Step 0 and at least five more. 25 steps in 625 ms leave 25 ms for each, so captures may miss
    // some of them, and asking for all 26 would fail on a slow machine.
    EXPECT_GE(seen.size(), 6u) << "the dissolve jumped instead of going step by step";
    EXPECT_EQ(unknown_frames, 0) << "the screen showed pictures that are no step of the dissolve";
}

// The clicks add up to 1, 12 and 25. Each check is exact only while the timer surely has not
// fired, and `told` stays true only if all three were.
TEST_F(ConfirmProgram, EachClickAdvancesOneStepAnd25ClicksCompleteItBeforeTheTimer) {
    DesktopSession session;
    const ExpectedSteps steps(ConfirmPictures().logo, ConfirmPictures().complete, ScrambledOrder());
    const Running run = StartWithOrder(session, ScrambledOrder());
    ASSERT_NE(run.window, None);
    ClickPicture(session, run, 1);
    bool told = ExpectClickedStep(session, run, steps, 1, "one click");
    ClickPicture(session, run, 11);
    // The call stands left of && so that it runs even when an earlier check could not tell. The
    // other way round, short-circuiting would skip the wait and the check.
    told = ExpectClickedStep(session, run, steps, 12, "twelve clicks") && told;
    ClickPicture(session, run, 13);
    told = ExpectClickedStep(session, run, steps, kLastStep, "25 clicks") && told;

    // Further clicks and the timer's ticks change nothing.
    ClickPicture(session, run, 3);
    bool changed = false;
    // Watches until 2.8 s after the logo was seen. The timers have run at least that long by then,
    // which is past the 2 s start plus 625 ms of steps, so a tick that altered the finished
    // picture would have shown.
    PollUntil(
        [&] {
            changed = changed || session.screen.capture(run.picture) != steps[kLastStep];
            return SinceShown(run) > kTimerStart + 800ms;
        },
        kDissolved);
    EXPECT_FALSE(changed) << "the completed picture changed";
    // Comes last so that every check above has already run. A failure recorded earlier still makes
    // the test fail instead of skipped.
    if (!told)
        GTEST_SKIP() << "the machine was too slow to show the clicks' steps before the timer "
                        "could fire, so the steps were not checked exactly";
}

TEST_F(ConfirmProgram, CoveringAndUncoveringKeepsTheCurrentStep) {
    DesktopSession session;
    const ExpectedSteps steps(ConfirmPictures().logo, ConfirmPictures().complete, ScrambledOrder());
    const Running run = StartWithOrder(session, ScrambledOrder());
    ASSERT_NE(run.window, None);
    ClickPicture(session, run, 10);
    bool told = ExpectClickedStep(session, run, steps, 10, "ten clicks");

    // In picture coordinates the cover spans x 41 to 163 and y 0 to 69, with 20 pixels more above
    // the picture. The rest of the picture stays visible, so only a part has to be repainted.
    const Rect part{run.picture.x + 41, run.picture.y - 20, 123,
                    90};  // over the border and into the picture
    // The probe at 45, 25 lies inside both covers used below, the partial one and the one over the
    // whole window.
    const auto magenta = [&](const Image& shown) { return shown.at(45, 25) == 0xFF00FF; };
    {
        // The cover must be seen on the screen first, or the check after it would pass without
        // anything having been covered. It is destroyed at the end of the block, which exposes the
        // window again.
        CoveringWindow cover(session.server.display(), part, 0xFF00FF);
        ASSERT_TRUE(session.screen.wait_until(run.picture, magenta, kAppear).satisfied)
            << "the cover did not show";
    }
    told = ExpectClickedStep(session, run, steps, 10, "uncovered during the dissolve") && told;

    // No more clicks are sent, so the timer has to carry the dissolve from step 10 to the end.
    ExpectPicture(session, run, steps[kLastStep], "dissolved");
    {
        // Now the whole window is covered, after the dissolve has ended and no further step would
        // redraw the picture.
        CoveringWindow cover(session.server.display(), run.placed, 0xFF00FF);
        ASSERT_TRUE(session.screen.wait_until(run.picture, magenta, kAppear).satisfied)
            << "the cover did not show";
    }
    ExpectPicture(session, run, steps[kLastStep], "uncovered after the dissolve");
    if (!told)
        GTEST_SKIP() << "the machine was too slow to uncover the window before the timer could "
                        "fire, so the step during the dissolve was not checked exactly";
}

TEST_F(ConfirmProgram, ANumberMissingFromTheOrderKeepsThatPixelOfEveryTile) {
    // In the scrambled order 37 stands at index 27 and 5 at index 59. After the replacement both
    // places hold 5, so the second one dissolves nothing new and 63 of the 64 pixels of a tile
    // change.
    PixelOrderList order = ScrambledOrder();
    *std::ranges::find(order, 37) = 5;  // 5 twice, 37 never
    DesktopSession session;
    const Running run = StartWithOrder(session, order);
    ASSERT_NE(run.window, None);
    ClickPicture(session, run, kLastStep);
    // The wait need not tell clicks from timer ticks: after the last step both lead to the same
    // picture.
    ExpectPicture(
        session, run,
        ExpectedPictureArea(ConfirmPictures().logo, ConfirmPictures().complete, order, kLastStep),
        "25 clicks");

    // Pixel 37 is column 7 - 36 % 8 = 3, row 7 - 36 / 8 = 3 of each tile; it
    // must show the logo wherever the two pictures differ there.
    const Image shown = session.screen.capture(run.picture);
    const Image& logo = ConfirmPictures().logo;
    const Image& complete = ConfirmPictures().complete;
    int telling_tiles = 0;
    // Starts at 3 and goes on by 8, which visits the one pixel with column 3 and row 3 in each
    // tile.
    for (int y = 3; y < shown.height; y += 8)
        for (int x = 3; x < shown.width; x += 8) {
            // Where logo and completion picture have the same colour, the pixel cannot show which
            // of them it came from. The count of the others is checked at the end so that the loop
            // cannot pass without comparing anything.
            if (logo.at(x, y) == complete.at(x, y)) continue;
            ++telling_tiles;
            EXPECT_EQ(Hex(shown.at(x, y)), Hex(logo.at(x, y)))
                << "pixel 37 of the tile at " << x - 3 << "," << y - 3;
        }
    EXPECT_GT(telling_tiles, 0)
        << "the pictures agree at pixel 37 of every tile, so this shows nothing";
}

TEST_F(ConfirmProgram, TabCyclesBackToThePictureAndShiftTabReturnsToThanks) {
    DesktopSession session;
    const Running run = StartShowingLogo(session, {kConfirm.string()});
    ASSERT_NE(run.window, None);
    ASSERT_TRUE(WaitForFocus(session, run)) << "the window never got the keyboard focus";
    // The focus starts on the picture. The first Tab moves it to Thanks and the second back to the
    // picture, so Space must not press the button.
    session.input.press_key(XK_Tab);
    session.input.press_key(XK_Tab);
    session.input.press_key(XK_space);  // on the picture: nothing answers it
    // Here running out of time is the expected result: an empty status means the program is still
    // alive.
    EXPECT_FALSE(run.process->wait_for_exit(300ms)) << "Space on the picture ended the program";
    // With Shift held, focus goes backwards from the picture to Thanks, where Return must press
    // the button.
    session.input.press_key(XK_Tab, true);
    session.input.press_key(XK_Return);
    const auto status = run.process->wait_for_exit(kExit);
    ASSERT_TRUE(status) << "still running after Shift+Tab, Return";
    EXPECT_EQ(status->code, 0) << Describe(*status);
}

TEST_F(ConfirmProgram, ThanksClickedBeforeTheDissolveEndsIt) {
    DesktopSession session;
    const Running run = StartShowingLogo(session, {kConfirm.string()});
    ASSERT_NE(run.window, None);
    // Read before the click, so the time the program takes to exit does not count against it.
    const bool before_the_timer = SurelyBeforeTheTimer(run);
    session.input.click(run.placed.x + kThanksX, run.placed.y + kThanksY);
    const auto status = run.process->wait_for_exit(kExit);
    ASSERT_TRUE(status) << "still running after a click on Thanks";
    EXPECT_EQ(status->code, 0) << Describe(*status) << "; stderr: " << run.process->stderr_text();
    if (!before_the_timer)
        GTEST_SKIP() << "the machine was too slow to click before the timer could fire";
}

TEST_F(ConfirmProgram, RunsInTheSandboxFromItsReadOnlyFolderAndWritesNothing) {
    DesktopSession session;
    std::filesystem::create_directory(session.temp / "backup");
    // The sandbox gets the executable's folder as read-only and an empty backup folder. The
    // program must still start, show its logo and exit with 0, and the backup folder must be empty
    // afterwards.
    const Running run = StartShowingLogo(session, Sandboxed({.backup_dir = session.temp / "backup",
                                                             .read_only = {kConfirm.parent_path()}},
                                                            {kConfirm.string()}));
    ASSERT_NE(run.window, None);
    EXPECT_EQ(run.placed, kWindowRect);
    session.input.click(run.placed.x + kThanksX, run.placed.y + kThanksY);
    const auto status = run.process->wait_for_exit(kExit);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->code, 0) << Describe(*status) << "; stderr: " << run.process->stderr_text();
    EXPECT_TRUE(std::filesystem::is_empty(session.temp / "backup"));
}

// One unusable PixelLst.TXT. `name` also becomes the test's suffix, so it may hold only letters,
// digits and underscores and must be unique.
struct BrokenList {
    const char* name;
    std::optional<std::string> text;  // none: no file at all
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// object's raw bytes.
void PrintTo(const BrokenList& c, std::ostream* out) {
    *out << c.name;
}

// Counts up from 1, one number a line. FirstNumbers(63) is one short of the 64 a list needs.
std::string FirstNumbers(int count) {
    std::string text;
    for (int n = 1; n <= count; ++n) text += std::to_string(n) + "\n";
    return text;
}

class ConfirmBrokenList : public ConfirmProgram, public testing::WithParamInterface<BrokenList> {};

TEST_P(ConfirmBrokenList, IsReportedInABoxAndOnStderrThenEndsWithStatus1BeforeTheWindow) {
    DesktopSession session;
    // Started directly instead of through StartShowingLogo, which would add a failure when no
    // dissolve window appears, and that is the correct outcome here.
    auto process =
        session.start({CopyProgram(kConfirm, session.temp / "program", GetParam().text).string()});
    bool dissolve_window_seen = false;
    std::optional<Window> box;
    // The box may come from a helper process that sets no _NET_WM_PID; on this
    // private server every window is the program's.
    PollUntil(
        [&] {
            // Windows are told apart by size alone: one as large as the dissolve window counts as
            // that window, and anything else is taken for the message box.
            for (const Window window : session.windows.client_windows()) {
                const Rect placed = session.windows.geometry(window);
                if (placed.width == kWindowRect.width && placed.height == kWindowRect.height)
                    dissolve_window_seen = true;
                else
                    box = window;
            }
            // Also stops when the process has ended, so a program that exits without a box is
            // reported at once instead of after the full wait.
            return box.has_value() || !process->running();
        },
        kAppear);
    ASSERT_TRUE(box) << "no message box; " << (process->running() ? "still running" : "ended")
                     << "; stderr: " << process->stderr_text();
    EXPECT_FALSE(dissolve_window_seen);
    // Read while the box is still open, so the message must reach stderr without waiting for the
    // user to dismiss the box.
    EXPECT_NE(process->stderr_text().find("PixelLst.TXT"), std::string::npos)
        << "stderr does not name the file: " << process->stderr_text();

    // Dismiss the box as a user would: pointer on it, Return.
    const Rect placed = session.windows.geometry(*box);
    // When the X focus follows the pointer, keys go to the window beneath it, so the move makes
    // sure that Return reaches the box.
    session.input.move(placed.x + placed.width / 2, placed.y + placed.height / 2);
    session.input.press_key(XK_Return);
    const auto status = process->wait_for_exit(kExit);
    ASSERT_TRUE(status) << "still running after Return on the message box";
    EXPECT_EQ(status->code, 1) << Describe(*status);
}

// The cases are no file, a list one number short, and a full 64 numbers whose last, 40000, exceeds
// the 16-bit maximum of 32767.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConfirmBrokenList,
    testing::Values(BrokenList{"missing", std::nullopt}, BrokenList{"63_numbers", FirstNumbers(63)},
                    BrokenList{"beyond_16_bits", FirstNumbers(63) + "40000\n"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(ConfirmProgram, WithoutADisplayReportsOnStderrAndEndsWithStatus1) {
    TempDir temp;
    // Started without a DesktopSession, and the variables given here include no DISPLAY, so there
    // is no X server to connect to.
    Process confirm({.argv = {kConfirm.string()},
                     .environment = {"HOME=" + temp.path().string(), "PATH=/usr/bin:/bin"},
                     .working_dir = temp.path(),
                     .stderr_file = temp / "stderr"});
    const auto status = confirm.wait_for_exit(kExit);
    ASSERT_TRUE(status) << "still running without a display";
    EXPECT_EQ(status->code, 1) << Describe(*status);
    EXPECT_FALSE(confirm.stderr_text().empty());
}

}  // namespace
}  // namespace e2e
