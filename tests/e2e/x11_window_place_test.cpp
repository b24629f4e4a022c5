// The desktop build's window stays where it was put under each window
// manager users run, and with none: every key, gesture, menu item and
// request of another client that would move, resize, maximise, make
// fullscreen, iconify it or send it to another desktop leaves it at its
// place, mapped and in its normal state.
#include <gtest/gtest.h>

#include "tests/e2e/expect/bmp_image.h"
#include "tests/e2e/window_place.h"

namespace e2e {
namespace {

const std::filesystem::path kConfirm = E2E_CONFIRM;
const std::filesystem::path kAssets = E2E_ASSETS;

class X11WindowPlace : public testing::TestWithParam<std::optional<WindowManager>> {};

TEST_P(X11WindowPlace, EveryAttemptLeavesItAtItsPlaceMappedAndNormal) {
    DesktopSession session(ManagedBy(GetParam()));
    const Running run =
        StartShowingInitialPicture(session, {kConfirm.string()}, ReadBmp(kAssets / "logo.bmp"));
    ASSERT_NE(run.window, None);
    ASSERT_EQ(run.placed, kWindowRect);
    std::vector<WindowAttempt> attempts = AttemptsUnder(GetParam());
    attempts.push_back(ToAnotherDesktop());
    ExpectEachAttemptUndone(session, run, attempts);
    EXPECT_TRUE(run.process->running()) << run.process->stderr_text();
}

INSTANTIATE_TEST_SUITE_P(Managers, X11WindowPlace, testing::ValuesIn(NoneAndEveryManager()),
                         [](const auto& p) { return NameOf(p.param); });

}  // namespace
}  // namespace e2e
