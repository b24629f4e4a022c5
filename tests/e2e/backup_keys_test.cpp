// Backup's buttons as they are seen and typed at: their place and raised
// look (a few structural pixels, not the font's rendering), and the focus
// rectangle as Tab, Shift+Tab, Space and Enter move and press it.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/e2e/backup_desk.h"
#include "tests/e2e/backup_expected_line.h"

namespace e2e {
namespace {

constexpr std::uint32_t kFace = 0xC0C0C0;
constexpr std::uint32_t kHighlight = 0xFFFFFF;
constexpr std::uint32_t kShadow = 0x808080;
constexpr std::uint32_t kBlack = 0x000000;

Rect Inset(const Rect& r, int by) {
    return {r.x + by, r.y + by, r.width - 2 * by, r.height - 2 * by};
}

std::string At(int x, int y, std::uint32_t shown) {
    return "(" + std::to_string(x) + "," + std::to_string(y) + ") is " + Hex(shown);
}

// Empty when the one-pixel ring just inside `r` has `top_left` along its top
// and left and `bottom_right` along its bottom and right (which take the
// top-right and bottom-left corners); else the first pixel that is not so.
std::string RingMismatch(const Image& image, const Rect& r, std::uint32_t top_left,
                         std::uint32_t bottom_right) {
    const int right = r.x + r.width - 1, bottom = r.y + r.height - 1;
    for (int x = r.x; x <= right; ++x)
        for (const int y : {r.y, bottom}) {
            const std::uint32_t wanted = (y == bottom || x == right) ? bottom_right : top_left;
            if (image.at(x, y) != wanted)
                return At(x, y, image.at(x, y)) + ", expected " + Hex(wanted);
        }
    for (int y = r.y; y <= bottom; ++y)
        for (const int x : {r.x, right}) {
            const std::uint32_t wanted = (y == bottom || x == right) ? bottom_right : top_left;
            if (image.at(x, y) != wanted)
                return At(x, y, image.at(x, y)) + ", expected " + Hex(wanted);
        }
    return {};
}

// Whether the top and left lines of the rectangle show the dotted focus
// rectangle: black on every other pixel from the corner, button face between.
bool DottedFocusRectangle(const Image& image, const Rect& r) {
    for (int i = 0; i < r.width; ++i)
        if (image.at(r.x + i, r.y) != (i % 2 == 0 ? kBlack : kFace)) return false;
    for (int i = 0; i < r.height; ++i)
        if (image.at(r.x, r.y + i) != (i % 2 == 0 ? kBlack : kFace)) return false;
    return true;
}

bool PlainFace(const Image& image, const Rect& r) {
    for (int i = 0; i < r.width; ++i)
        if (image.at(r.x + i, r.y) != kFace) return false;
    return true;
}

// "raised", "raised with focus", or what is unlike either: the classic push
// button, a white and black ring over a face and shadow ring, and with the
// focus a black outline around them and a dotted rectangle 4 pixels in.
std::string ButtonLook(const Image& window, const Rect& button) {
    const Rect focus = Inset(button, 4);
    if (const auto outer = RingMismatch(window, button, kHighlight, kBlack); outer.empty()) {
        if (auto inner = RingMismatch(window, Inset(button, 1), kFace, kShadow); !inner.empty())
            return inner;
        return PlainFace(window, focus)
                   ? "raised"
                   : "raised, with something inside the focus rectangle's place";
    }
    if (auto outline = RingMismatch(window, button, kBlack, kBlack); !outline.empty())
        return outline;
    if (auto outer = RingMismatch(window, Inset(button, 1), kHighlight, kBlack); !outer.empty())
        return outer;
    if (auto inner = RingMismatch(window, Inset(button, 2), kFace, kShadow); !inner.empty())
        return inner;
    return DottedFocusRectangle(window, focus) ? "raised with focus"
                                               : "outlined but without a focus rectangle";
}

// The bounds of the pixels inside `area` that are not button face.
Rect InkBounds(const Image& image, const Rect& area) {
    int left = area.x + area.width, top = area.y + area.height, right = area.x - 1,
        bottom = area.y - 1;
    for (int y = area.y; y < area.y + area.height; ++y)
        for (int x = area.x; x < area.x + area.width; ++x) {
            if (image.at(x, y) == kFace) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    return {left, top, right - left + 1, bottom - top + 1};
}

// Ink that is dark grey on the face and centred in `area`, as text is.
void ExpectCentredDarkText(const Image& image, const Rect& area, const char* what) {
    const Rect ink = InkBounds(image, area);
    ASSERT_GT(ink.width, 0) << what << " shows no text";
    bool some_dark = false;
    for (int y = ink.y; y < ink.y + ink.height; ++y)
        for (int x = ink.x; x < ink.x + ink.width; ++x) {
            const std::uint32_t shown = image.at(x, y);
            const std::uint32_t grey = shown & 0xFF;
            ASSERT_TRUE(shown == (grey * 0x010101) && grey <= (kFace & 0xFF))
                << what << ": " << At(x, y, shown) << ", not dark grey on the face";
            some_dark |= grey < 0x40;
        }
    EXPECT_TRUE(some_dark) << what << ": no dark pixels in its text";
    const int left = ink.x - area.x, right = area.x + area.width - (ink.x + ink.width);
    const int top = ink.y - area.y, bottom = area.y + area.height - (ink.y + ink.height);
    EXPECT_LE(std::abs(left - right), 2)
        << what << ": text not centred across, margins " << left << " and " << right;
    EXPECT_LE(std::abs(top - bottom), 3)
        << what << ": text not centred down, margins " << top << " and " << bottom;
}

TEST(BackupButtons, AreRaisedAtTheirPlacesWithCentredCaptionsAndNoFocusAtFirst) {
    BackupDesk desk;
    const Running prompt = desk.start_prompt();
    ASSERT_NE(prompt.window, None);
    EXPECT_EQ(prompt.placed, kWindowRect);
    const Image shown = desk.session.screen.capture(prompt.placed);

    for (const Rect& button : {kCommand1, kCommand2}) {
        EXPECT_EQ(ButtonLook(shown, button), "raised")
            << "the focus starts on the picture, not on a button";
        EXPECT_EQ(RingMismatch(shown, Inset(button, -1), kFace, kFace), "")
            << "button out of place";
    }
    ExpectCentredDarkText(shown, Inset(kCommand1, 4), "Command1");
    ExpectCentredDarkText(shown, Inset(kCommand2, 4), "Command2");
    EXPECT_GT(InkBounds(shown, Inset(kCommand1, 4)).width,
              InkBounds(shown, Inset(kCommand2, 4)).width)
        << "\"Yes\" is the wider caption; the captions look swapped";
}

// A prompt that has the keyboard, and a way to see where its focus is.
class BackupFocus : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        desk_.emplace(XServerOptions{.window_manager = GetParam()});
        prompt_ = desk_->start_prompt();
        ASSERT_NE(prompt_.window, None);
        ASSERT_TRUE(WaitForFocus(desk_->session, prompt_)) << "the prompt did not get the keyboard";
    }

    void press(KeySym key, bool shift = false) { desk_->session.input.press_key(key, shift); }

    // Waits until "Yes" and "No" look as given; false after the timeout.
    ::testing::AssertionResult focus_shows(const char* yes, const char* no) {
        std::string seen;
        const bool shown = desk_->session.screen
                               .wait_until(
                                   prompt_.placed,
                                   [&](const Image& window) {
                                       const std::string yes_look = ButtonLook(window, kCommand1);
                                       const std::string no_look = ButtonLook(window, kCommand2);
                                       seen = "Yes " + yes_look + ", No " + no_look;
                                       return yes_look == yes && no_look == no;
                                   },
                                   kAppearTimeout)
                               .satisfied;
        if (shown) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "expected Yes " << yes << ", No " << no << "; shown: " << seen;
    }

    std::optional<ExitStatus> exit_status() { return prompt_.process->wait_for_exit(kExitTimeout); }

    // The prompt ended as "No" ends it: cleanly, with no log and nothing started.
    void expect_answered_no(const char* key) {
        const auto status = exit_status();
        ASSERT_TRUE(status) << key << " on \"No\" did not end the prompt";
        EXPECT_EQ(status->code, 0)
            << Describe(*status) << "; stderr: " << prompt_.process->stderr_text();
        EXPECT_FALSE(desk_->log()) << key << " on \"No\" wrote the log";
        EXPECT_TRUE(StartedPrograms(*prompt_.process).empty()) << "the backup program was started";
    }

    std::optional<BackupDesk> desk_;
    Running prompt_;
};

TEST_P(BackupFocus, SpaceAndEnterDoNothingOnThePictureThenTabReachesNoAndSpacePressesIt) {
    press(XK_space);
    press(XK_Return);
    press(XK_KP_Enter);
    // The keys arrive in order, so once Tab has shown, the others were handled.
    press(XK_Tab);
    ASSERT_TRUE(focus_shows("raised", "raised with focus"));
    EXPECT_TRUE(prompt_.process->running()) << "a key on the picture answered the prompt";
    EXPECT_FALSE(desk_->log()) << "a key on the picture wrote the log";

    press(XK_space);
    expect_answered_no("Space");
}

TEST_P(BackupFocus, TabTabReachesYesAndEnterPressesIt) {
    press(XK_Tab);
    press(XK_Tab);
    ASSERT_TRUE(focus_shows("raised with focus", "raised"));
    const std::time_t first = std::time(nullptr);
    press(XK_Return);
    const auto status = exit_status();
    const std::time_t last = std::time(nullptr);
    ASSERT_TRUE(status) << "Enter on \"Yes\" did not end the prompt";
    EXPECT_EQ(status->code, 0) << Describe(*status)
                               << "; stderr: " << prompt_.process->stderr_text();
    EXPECT_EQ(StartedPrograms(*prompt_.process).size(), 1u);
    EXPECT_EQ(desk_->wait_for_runs(1).size(), 1u);
    const auto log = desk_->log();
    ASSERT_TRUE(log) << "Enter on \"Yes\" wrote no log";
    EXPECT_TRUE(ExpectedLogLines(first, last, "C").contains(*log)) << "\"" << Visible(*log) << "\"";
}

TEST_P(BackupFocus, ShiftTabGoesBackThroughNoAndThePictureToYes) {
    press(XK_Tab);
    press(XK_Tab);
    ASSERT_TRUE(focus_shows("raised with focus", "raised"));
    press(XK_Tab, true);
    ASSERT_TRUE(focus_shows("raised", "raised with focus"));
    press(XK_Tab, true);
    ASSERT_TRUE(focus_shows("raised", "raised")) << "back on the picture";
    press(XK_Tab, true);
    ASSERT_TRUE(focus_shows("raised with focus", "raised")) << "round again to the last in order";
    press(XK_space);
    const auto status = exit_status();
    ASSERT_TRUE(status) << "Space on \"Yes\" did not end the prompt";
    EXPECT_EQ(status->code, 0) << Describe(*status)
                               << "; stderr: " << prompt_.process->stderr_text();
    EXPECT_EQ(StartedPrograms(*prompt_.process).size(), 1u);
    EXPECT_EQ(desk_->wait_for_runs(1).size(), 1u);
    EXPECT_TRUE(desk_->log());
}

TEST_P(BackupFocus, FourTabsGoRoundThroughThePictureToNoAndEnterPressesIt) {
    press(XK_Tab);
    press(XK_Tab);
    press(XK_Tab);
    ASSERT_TRUE(focus_shows("raised", "raised")) << "the third Tab goes back to the picture";
    press(XK_Tab);
    ASSERT_TRUE(focus_shows("raised", "raised with focus"));
    press(XK_Return);
    expect_answered_no("Enter");
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutManager, BackupFocus, testing::Values(false, true),
                         [](const auto& p) { return p.param ? "openbox" : "bare"; });

}  // namespace
}  // namespace e2e
