// The Windows build's window under Wine stays where it was put under each
// window manager users run, and with none; it takes the keyboard when it
// appears, and gives the focus back to the control that had it.
#include <gtest/gtest.h>

// After GoogleTest, whose names Xlib's macros would hide.
#include <X11/keysym.h>

#include <iostream>
#include <string_view>

#include "tests/e2e/expect/bmp_image.h"
#include "tests/e2e/harness/poll.h"
#include "tests/e2e/window_place.h"
#include "tests/e2e/wine/wine_desk.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = E2E_ASSETS;
constexpr auto kExit = 20s;

const Image& Logo() {
    static const Image logo = ReadBmp(kAssets / "logo.bmp");
    return logo;
}

// The program left running, or ended by No with nothing written.
void ExpectEndedByNo(WineDesk& desk, const Running& run) {
    const auto status = run.process->wait_for_exit(kExit);
    ASSERT_TRUE(status.has_value()) << "the keys did not reach No";
    EXPECT_EQ(status->code, 0) << run.process->stderr_text();
    EXPECT_FALSE(fs::exists(desk.log_path())) << "Yes was pressed";
}

// Wine 10 tells a program what another client did to its X window only
// through a window manager: without one it waits for a WM_STATE that none
// sets, and nothing reaches the program. The attempt is left out there.
std::vector<WindowAttempt> AttemptsOnWine(std::optional<WindowManager> manager) {
    std::vector<WindowAttempt> attempts = AttemptsUnder(manager);
    if (!manager && WineMajorVersion() >= 10) {
        std::erase_if(attempts, [](const WindowAttempt& attempt) {
            return std::string_view(attempt.name) == "another client moves and resizes it";
        });
        std::cout << "Not tried under Wine " << WineMajorVersion()
                  << " without a window manager: another client moving the window\n";
    }
    return attempts;
}

class WineWindowPlace : public testing::TestWithParam<std::optional<WindowManager>> {};

TEST_P(WineWindowPlace, EveryAttemptLeavesItAtItsPlaceMappedAndNormal) {
    WineDesk desk(ManagedBy(GetParam()));
    const Running run = desk.start("Confirm", Logo());
    ASSERT_NE(run.window, None);
    ASSERT_EQ(run.placed, kWindowRect);
    ExpectEachAttemptUndone(desk.session, run, AttemptsOnWine(GetParam()));
    EXPECT_TRUE(run.process->running()) << run.process->stderr_text();
}

INSTANTIATE_TEST_SUITE_P(Managers, WineWindowPlace, testing::ValuesIn(NoneAndEveryManager()),
                         [](const auto& p) { return NameOf(p.param); });

// Under icewm Wine's windows, its notepad's too, get the keyboard only from
// a click: icewm answers its focus request from Wine with its own.
class WineKeysAtStart : public testing::TestWithParam<WindowManager> {};

TEST_P(WineKeysAtStart, TabAndSpacePressNoWithoutAClick) {
    WineDesk desk(ManagedBy(GetParam()));
    desk.install_backup_program();
    const Running run = desk.start("Backup", Logo());
    ASSERT_NE(run.window, None);
    ASSERT_TRUE(WaitForFocus(desk.session, run)) << "the window never took the keyboard";
    desk.session.input.press_key(XK_Tab);  // from the picture to No
    desk.session.input.press_key(XK_space);
    ExpectEndedByNo(desk, run);
}

INSTANTIATE_TEST_SUITE_P(Managers, WineKeysAtStart,
                         testing::Values(WindowManager::Openbox, WindowManager::Fluxbox,
                                         WindowManager::Xfwm4),
                         [](const auto& p) { return NameOf(p.param); });

// The focus taken by another program's window and given back: by clicks
// under a window manager; without one, by another program setting the X
// focus (a click does not, as Wine leaves that to a manager; and Wine keeps
// the X focus on a window of its own then, not on the program's).
class WineFocusComesBack : public testing::TestWithParam<std::optional<WindowManager>> {};

TEST_P(WineFocusComesBack, ToTheButtonThatHadItAfterAnotherWindowHadIt) {
    WineDesk desk(ManagedBy(GetParam()));
    desk.install_backup_program();
    const Running run = desk.start("Backup", Logo());
    ASSERT_NE(run.window, None);
    const bool managed = desk.session.server.has_window_manager();
    if (managed) {
        ASSERT_TRUE(WaitForFocus(desk.session, run));
    }
    desk.session.input.press_key(XK_Tab);  // No
    Display* display = desk.session.server.display();
    auto other = desk.session.start({"/usr/bin/xmessage", "-geometry", "+600+40", "another"});
    std::optional<Window> other_window;
    ASSERT_TRUE(PollUntil(
        [&] {
            const auto named = desk.session.windows.windows_named("xmessage");
            if (!named.empty()) other_window = named.front();
            return other_window.has_value();
        },
        10s))
        << other->stderr_text();
    const Rect other_placed = desk.session.windows.geometry(*other_window);
    if (managed) {
        desk.session.input.click(other_placed.x + 4, other_placed.y + 4);
    } else {
        XSetInputFocus(display, *other_window, RevertToParent, CurrentTime);
        XSync(display, False);
    }
    ASSERT_TRUE(PollUntil(
        [&] {
            Window focus = None;
            int revert = 0;
            XGetInputFocus(display, &focus, &revert);
            return focus == *other_window;
        },
        10s))
        << "the other window never took the focus";
    desk.session.input.click(kWindowRect.x + kGripX, kWindowRect.y + kGripY);
    if (managed) {
        ASSERT_TRUE(WaitForFocus(desk.session, run));
    } else {
        XSetInputFocus(display, run.window, RevertToParent, CurrentTime);
        XSync(display, False);
    }
    desk.session.input.press_key(XK_space);
    ExpectEndedByNo(desk, run);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutManager, WineFocusComesBack,
                         testing::Values(std::nullopt, WindowManager::Openbox),
                         [](const auto& p) { return NameOf(p.param); });

}  // namespace
}  // namespace e2e
