// gtest before the X headers, whose None macro clashes with its names.
#include <gtest/gtest.h>

#include "tests/e2e/window_place.h"

#include "tests/e2e/harness/poll.h"

namespace e2e {

namespace {

constexpr auto kPutBack = 10s;  // a bound on a loaded machine, not a measure

// A click on the margin, and again when the focus did not follow it: under
// icewm on a loaded machine the focus may stay away from Wine's window after
// a click, although Wine answers icewm's WM_TAKE_FOCUS with a focus request
// (Wine's log shows it), three clicks in a row at times.
bool FocusByClicks(DesktopSession& session, const Running& run) {
    for (int click = 0; click < 6; ++click) {
        session.input.click(kWindowRect.x + kGripX, kWindowRect.y + kGripY);
        const bool focused = PollUntil(
            [&] {
                const auto owner = session.windows.focused_pid();
                return owner && run.process->owns(*owner);
            },
            5s);
        if (focused) return true;
    }
    return false;
}

}  // namespace

std::vector<WindowAttempt> AttemptsUnder(std::optional<WindowManager> manager) {
    std::vector<WindowAttempt> attempts = CommonAttempts(kGripX, kGripY);
    if (manager) {
        for (WindowAttempt& item : WindowMenuAttempts(*manager))
            attempts.push_back(std::move(item));
    }
    return attempts;
}

void ExpectEachAttemptUndone(DesktopSession& session, const Running& run,
                             const std::vector<WindowAttempt>& attempts) {
    for (const WindowAttempt& attempt : attempts) {
        SCOPED_TRACE(attempt.name);
        if (attempt.by_the_user && session.server.has_window_manager()) {
            ASSERT_TRUE(FocusByClicks(session, run)) << "clicks did not give the window the focus";
        }
        attempt.make(session, run.window);
        ASSERT_TRUE(session.server.wait_for_window_manager()) << "the window manager hangs";
        EXPECT_TRUE(PollUntil(
            [&] { return InNormalState(session.windows, run.window, kWindowRect); }, kPutBack))
            << DescribePlace(session.windows, run.window);
    }
}

std::string DescribePlace(const WindowQuery& windows, Window window) {
    const Rect placed = windows.geometry(window);
    std::string text = "at " + std::to_string(placed.x) + "," + std::to_string(placed.y) + ", " +
                       std::to_string(placed.width) + " x " + std::to_string(placed.height) +
                       (windows.viewable(window) ? ", mapped" : ", unmapped");
    const auto wm_state = windows.cardinals(window, "WM_STATE");
    if (!wm_state.empty()) text += ", WM_STATE " + std::to_string(wm_state[0]);
    for (const char* state :
         {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ",
          "_NET_WM_STATE_FULLSCREEN", "_NET_WM_STATE_SHADED", "_NET_WM_STATE_HIDDEN"}) {
        if (windows.has_net_wm_state(window, state)) text += std::string(", ") + state;
    }
    return text;
}

std::vector<std::optional<WindowManager>> NoneAndEveryManager() {
    return {std::nullopt, WindowManager::Openbox, WindowManager::Fluxbox, WindowManager::Icewm,
            WindowManager::Xfwm4};
}

std::string NameOf(const std::optional<WindowManager>& manager) {
    return manager ? e2e::NameOf(*manager) : "bare";
}

}  // namespace e2e
