// Backup's prompt, made for real on the null display with the test double of
// its system actions: focus, keys, clicks and what "Yes" does.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "backup/backup_prompt.h"
#include "dissolve/pixel_order.h"
#include "dissolve/raster/gdi.h"
#include "dissolve/runtime_error.h"
#include "dissolve/system/paths.h"
#include "tests/soft/null_desk.h"
#include "tests/soft/recorded_backup_actions.h"

namespace {

using toolkit::Key;
using toolkit::KeyEvent;
using toolkit::PointerEvent;

// The buttons in window pixels: "Yes" 2880, 2040 and "No" 4200, 2040 twips,
// each 1095 x 495.
constexpr e2e::Rect kYes{192, 136, 73, 33};
// Twips are divided by 15 to get pixels: 4200 / 15 = 280, 2040 / 15 = 136, 1095 / 15 = 73 and 495
// / 15 = 33.
constexpr e2e::Rect kNo{280, 136, 73, 33};
constexpr e2e::Rect kLabel{16, 136, 169, 25};
constexpr e2e::Rect kPictureOuter{16, 8, 337, 121};
constexpr e2e::Rect kWhole{0, 0, 368, 172};

int CentreX(e2e::Rect r) {
    return r.x + r.width / 2;
}
int CentreY(e2e::Rect r) {
    return r.y + r.height / 2;
}

// Whether this process holds the pixel order list beside it open.
bool HoldsPixelListOpen() {
    namespace fs = std::filesystem;
    // The links in /proc/self/fd hold resolved absolute paths, so the list's path has to be made
    // canonical before the two can be equal. A missing list makes canonical throw.
    const fs::path list = fs::canonical(PixelListPath(ProgramFolder()));
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        if (fs::read_symlink(entry.path(), error) == list && !error) return true;
    }
    return false;
}

// Gives each test its own null desk with a started prompt. The desk is declared before the prompt
// because the prompt is built from the desk's platform, and so it also outlives the prompt.
class BackupOnNullDisplay : public testing::Test {
protected:
    BackupOnNullDisplay() {
        // The record is shared by all prompts in the process, so calls left by an earlier test
        // would make answer() report "yes" for a "no".
        Recorded() = {};
        desk.start(prompt.window());
    }

    // "yes" when the prompt answered Yes and ended, "no" when it ended
    // without, "" while it is still up.
    std::string answer() {
        if (!desk.window().ended()) return "";
        return Recorded().calls.empty() ? "no" : "yes";
    }

    NullDesk desk;
    BackupPrompt prompt{desk.platform()};
};

// The focus goes round picture, "No", "Yes" and back to the picture, and Shift+Tab goes the other
// way. Two Tabs therefore reach "Yes", as does one Shift+Tab.
TEST_F(BackupOnNullDisplay, TabFollowsTabPositionsAndSpaceOrEnterPressesTheFocusedButton) {
    struct Case {
        std::vector<KeyEvent> keys;  // each pressed and released
        const char* answer;
    };
    // The flags after the key are pressed, shift, control and auto-repeat.
    const KeyEvent tab{Key::Tab, true, false, false, false};
    const KeyEvent back{Key::Tab, true, true, false, false};
    const KeyEvent space{Key::Space, true, false, false, false};
    const KeyEvent enter{Key::Enter, true, false, false, false};
    const Case cases[] = {
        {{space}, ""},  // the picture has the focus first
        {{tab, space}, "no"},
        {{tab, enter}, "no"},
        {{tab, tab, space}, "yes"},
        {{tab, tab, tab, enter}, ""},  // round to the picture again
        {{back, enter}, "yes"},
        {{back, back, space}, "no"},
    };
    for (const Case& c : cases) {
        // Each case builds its own desk and prompt, but the record is shared and has to be emptied
        // by hand.
        Recorded() = {};
        NullDesk fresh;
        BackupPrompt other(fresh.platform());
        fresh.start(other.window());
        std::string keys;
        // The key is taken by value so that the same event can be sent again as its release.
        for (KeyEvent key : c.keys) {
            fresh.send(key);
            key.pressed = false;
            fresh.send(key);
            keys += (key.key == Key::Tab     ? (key.shift ? "S-Tab " : "Tab ")
                     : key.key == Key::Space ? "Space "
                                             : "Enter ");
        }
        const std::string answered = !fresh.window().ended()    ? ""
                                     : Recorded().calls.empty() ? "no"
                                                                : "yes";
        EXPECT_EQ(answered, c.answer) << keys;
    }
}

TEST_F(BackupOnNullDisplay, SpaceHoldsTheButtonDownAndPressesItOnRelease) {
    desk.key(Key::Tab);
    // Taken after the Tab, so whatever the focus changes in the drawing is in both images and only
    // the press can make them differ.
    const e2e::Image up = desk.shown(kNo);
    desk.send(KeyEvent{Key::Space, true, false, false, false});
    desk.send(KeyEvent{Key::Space, true, false, false, true});  // auto-repeat
    EXPECT_NE(desk.shown(kNo), up) << "not drawn pressed";
    EXPECT_EQ(answer(), "");
    desk.send(KeyEvent{Key::Space, false, false, false, false});
    EXPECT_EQ(answer(), "no");
}

TEST_F(BackupOnNullDisplay, RepeatsAndModifiedKeysPressNothing) {
    desk.key(Key::Tab);
    desk.send(KeyEvent{Key::Enter, true, false, false, true});
    desk.send(KeyEvent{Key::Enter, true, false, true, false});  // Control+Enter
    desk.send(KeyEvent{Key::Space, true, false, true, false});
    // The press before this was refused because of Control, so its plain release must not count as
    // the end of a held Space.
    desk.send(KeyEvent{Key::Space, false, false, false, false});
    desk.key(Key::Other);
    desk.key(Key::Escape);
    EXPECT_EQ(answer(), "");
}

TEST_F(BackupOnNullDisplay, LosingTheFocusLetsAHeldSpaceGoWithoutPressing) {
    desk.key(Key::Tab);
    const e2e::Image up = desk.shown(kNo);
    desk.send(KeyEvent{Key::Space, true, false, false, false});
    // The button must be drawn up at once, without waiting for the release, and the release that
    // still follows must find nothing held.
    desk.send(toolkit::FocusEvent{false});
    EXPECT_EQ(desk.shown(kNo), up);
    desk.send(KeyEvent{Key::Space, false, false, false, false});
    EXPECT_EQ(answer(), "");
}

TEST_F(BackupOnNullDisplay, APressDraggedOffTheButtonPressesNothingAndTheNextClickWorks) {
    const e2e::Image up = desk.shown(kNo);
    desk.send(PointerEvent{PointerEvent::Kind::Press, CentreX(kNo), CentreY(kNo)});
    EXPECT_NE(desk.shown(kNo), up) << "not drawn pressed";
    // The window is 368 x 172, so 500, 300 lies outside both the button and the window. The
    // release must still reach the button, or the click further down would start from a stale
    // press.
    desk.send(PointerEvent{PointerEvent::Kind::Motion, 500, 300});
    desk.send(PointerEvent{PointerEvent::Kind::Release, 500, 300});  // outside the window
    EXPECT_EQ(answer(), "");
    desk.click(CentreX(kNo), CentreY(kNo));
    EXPECT_EQ(answer(), "no");
}

// The right and bottom edges are outside: kNo spans x from 280 to 352, and 353 is no longer in it.
bool Inside(e2e::Rect r, int x, int y) {
    return x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height;
}

// `image` with every pixel outside `kept` inverted.
e2e::Image InvertedAround(e2e::Image image, std::initializer_list<e2e::Rect> kept) {
    // The XOR flips the 24 colour bits and keeps the top byte, so 0xC0C0C0 becomes 0x3F3F3F. The
    // image is a copy, so the caller's stays as it was.
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (std::none_of(kept.begin(), kept.end(), [&](e2e::Rect r) { return Inside(r, x, y); }))
                image.at(x, y) ^= 0xFFFFFF;
    return image;
}

// What a program draws through the window's own context shows on the form
// with its label, never over a control; a redraw puts the form back only
// where it draws.
TEST_F(BackupOnNullDisplay, DrawingOnTheFormShowsAroundTheControlsUntilThatPartIsDrawnAgain) {
    // The third byte from the right, 0x55, is the truth table. Its bits are 1 where the
    // destination bit is 0 and 0 where it is 1, so the result is the inverted destination. Neither
    // source nor pattern matters, which is why BitBlt can be given a null source.
    constexpr DWORD kDestinationInvert = 0x00550009;
    const e2e::Image before = desk.shown(kWhole);
    ASSERT_EQ(BitBlt(desk.window().dc(), 0, 0, kWhole.width, kWhole.height, nullptr, 0, 0,
                     kDestinationInvert),
              TRUE);
    desk.send(PointerEvent{PointerEvent::Kind::Motion, 0, 0});  // presents what changed
    // The label is not among the kept rectangles: it is drawn on the form itself, so its pixels
    // are inverted too.
    e2e::Image expected = InvertedAround(before, {kYes, kNo, kPictureOuter});
    EXPECT_EQ(e2e::DescribeDifference(desk.shown(kWhole), expected), "");

    desk.send(toolkit::ExposeEvent{{kLabel.x, kLabel.y, kLabel.width, kLabel.height}});
    // Only the label's rectangle returns to its earlier pixels; the rest of the form has to stay
    // inverted.
    for (int y = kLabel.y; y < kLabel.y + kLabel.height; ++y)
        for (int x = kLabel.x; x < kLabel.x + kLabel.width; ++x) expected.at(x, y) = before.at(x, y);
    EXPECT_EQ(e2e::DescribeDifference(desk.shown(kWhole), expected), "") << "after the label's redraw";

    desk.send(toolkit::ExposeEvent{{kWhole.x, kWhole.y, kWhole.width, kWhole.height}});
    EXPECT_EQ(e2e::DescribeDifference(desk.shown(kWhole), before), "") << "after the whole redraw";
}

TEST_F(BackupOnNullDisplay, YesStartsTheProgramThenAppendsOneLogLineThenClosesTheFilesAndEnds) {
    // Without this check the one after the click would also pass if the list had never been open.
    ASSERT_TRUE(HoldsPixelListOpen());
    desk.click(CentreX(kYes), CentreY(kYes));
    ASSERT_TRUE(desk.window().ended());
    EXPECT_FALSE(HoldsPixelListOpen());
    const auto& calls = Recorded().calls;
    // Stops the test here if the count is wrong, since the lines below index the calls.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0], "start /backup/program/backup.com");
    EXPECT_EQ(calls[1], "open /backup/log/backup.log");
    // rfind with position 0 matches only at the start of the text. The rest of the line varies
    // from run to run, so only its beginning and its line end are compared.
    EXPECT_EQ(calls[2].rfind("append Your last backup was on ", 0), 0u) << calls[2];
    EXPECT_EQ(calls[2].substr(calls[2].size() - 2), "\r\n");
    EXPECT_EQ(calls[3], "flush");
    EXPECT_EQ(calls[4], "close");
}

TEST_F(BackupOnNullDisplay, YesThatCannotStartTheProgramFailsBeforeTheLogAndStaysUp) {
    // Makes the test double refuse to start the program, with this text as the reason that ends up
    // in the message.
    Recorded().start_failure = "No such file or directory";
    try {
        // The error has to travel out of the click handling to this test; if the window swallowed
        // it, the next line would report the failure.
        desk.click(CentreX(kYes), CentreY(kYes));
        ADD_FAILURE() << "no run-time error";
    } catch (const RuntimeError& error) {
        EXPECT_STREQ(error.what(),
                     "Cannot start the backup program \"/backup/program/backup.com\": "
                     "No such file or directory.");
    }
    // The refused start is not recorded and the log is not opened, so no backup that never ran is
    // logged.
    EXPECT_TRUE(Recorded().calls.empty());
    EXPECT_FALSE(desk.window().ended());
    EXPECT_TRUE(HoldsPixelListOpen());
}

}  // namespace
