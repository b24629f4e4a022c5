// Backup's window as the user meets it: the dissolve into the banner, the
// label, and the keyboard's way to "No" and "Yes". What "Yes" writes and
// starts is tested with the backup actions; here it only has to happen.
#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <map>

#include "tests/e2e/dissolve_program.h"
#include "tests/e2e/expect/bmp_image.h"
#include "tests/e2e/harness/desktop_session.h"
#include "tests/e2e/harness/poll.h"
#include "tests/e2e/harness/sandbox.h"

namespace e2e {
namespace {

const std::filesystem::path kBackup = E2E_BACKUP;
const std::filesystem::path kAssets = E2E_ASSETS;

// Label1: 240, 2040, 2535 x 375 twips.
constexpr Rect kLabel{16, 136, 169, 25};

struct Pictures {
    Image logo = ReadBmp(kAssets / "logo.bmp");
    Image banner = ReadBmp(kAssets / "banner.bmp");
};

const Pictures& BackupPictures() {
    static const Pictures pictures;
    return pictures;
}

class BackupWindow : public testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kBackup)) GTEST_SKIP() << "Backup is not built: " << kBackup;
    }
};

TEST_F(BackupWindow, DissolvesIntoTheBannerWithGreyWhereTheBannerEnds) {
    DesktopSession session;
    const PixelOrderList order = ScrambledOrder();
    const Running run = StartShowingInitialPicture(
        session, {CopyProgram(kBackup, session.temp / "program", OrderText(order)).string()},
        BackupPictures().logo);
    ASSERT_NE(run.window, None);
    EXPECT_EQ(run.placed, kWindowRect);
    ClickPicture(session, run, 7);
    ExpectPicture(session, run,
                  ExpectedPictureArea(BackupPictures().logo, BackupPictures().banner, order, 7),
                  "seven clicks");
    ClickPicture(session, run, kLastStep - 7);
    // The 332 x 119 banner leaves the inner area's last column grey.
    ExpectPicture(
        session, run,
        ExpectedPictureArea(BackupPictures().logo, BackupPictures().banner, order, kLastStep),
        "25 clicks");
}

TEST_F(BackupWindow, LabelHasASingleBlackLineAroundHorizontallyCentredText) {
    DesktopSession session;
    const Running run =
        StartShowingInitialPicture(session, {kBackup.string()}, BackupPictures().logo);
    ASSERT_NE(run.window, None);
    const Image label = session.screen.capture(Offset(kLabel, run.placed));
    for (int x = 0; x < label.width; ++x) {
        ASSERT_EQ(Hex(label.at(x, 0)), "#000000") << "top line at " << x;
        ASSERT_EQ(Hex(label.at(x, label.height - 1)), "#000000") << "bottom line at " << x;
    }
    for (int y = 0; y < label.height; ++y) {
        ASSERT_EQ(Hex(label.at(0, y)), "#000000") << "left line at " << y;
        ASSERT_EQ(Hex(label.at(label.width - 1, y)), "#000000") << "right line at " << y;
    }

    // Inside the line: the most common colour is the background, the rest is text.
    std::map<std::uint32_t, int> colours;
    for (int y = 1; y < label.height - 1; ++y)
        for (int x = 1; x < label.width - 1; ++x) ++colours[label.at(x, y)];
    const std::uint32_t background = std::ranges::max_element(colours, {}, [](const auto& entry) {
                                         return entry.second;
                                     })->first;
    EXPECT_NE(Hex(background), "#000000") << "a second line inside the first";
    int left = label.width, right = -1;
    for (int y = 1; y < label.height - 1; ++y)
        for (int x = 1; x < label.width - 1; ++x)
            if (label.at(x, y) != background) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GE(right, 0) << "the label shows no text";
    const int space_left = left - 1, space_right = label.width - 2 - right;
    EXPECT_GT(right - left, label.width / 2) << "too narrow for \"Backup Files Now?\"";
    EXPECT_LE(std::abs(space_left - space_right), 2) << "text from " << left << " to " << right;
}

struct KeyCase {
    const char* name;
    std::vector<std::pair<KeySym, bool>> keys;  // key, with Shift
    bool answers_yes;
};

void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.name;
}

class BackupKeys : public BackupWindow, public testing::WithParamInterface<KeyCase> {};

// Focus starts on the picture; Tab goes to "No" (tab position 2), then "Yes" (3).
TEST_P(BackupKeys, FocusFollowsTabPositionsAndSpaceOrReturnPresses) {
    DesktopSession session;
    const std::filesystem::path backup = session.temp / "backup";
    std::filesystem::create_directories(backup / "program");
    std::filesystem::create_directories(backup / "log");
    WriteFile(backup / "program" / "backup.com", "#!/bin/sh\necho started > /backup/started\n");
    chmod((backup / "program" / "backup.com").c_str(), 0755);

    const Running run = StartShowingInitialPicture(
        session,
        Sandboxed({.backup_dir = backup, .read_only = {kBackup.parent_path()}}, {kBackup.string()}),
        BackupPictures().logo);
    ASSERT_NE(run.window, None);
    ASSERT_TRUE(WaitForFocus(session, run)) << "the window never got the keyboard focus";
    for (const auto& [key, shift] : GetParam().keys) session.input.press_key(key, shift);
    const auto status = run.process->wait_for_exit(10s);
    ASSERT_TRUE(status) << "still running after the keys";
    EXPECT_EQ(status->code, 0) << Describe(*status) << "; stderr: " << run.process->stderr_text();

    if (GetParam().answers_yes) {
        EXPECT_TRUE(PollUntil([&] { return std::filesystem::exists(backup / "started"); }, 10s))
            << "the backup program was not started";
        ASSERT_TRUE(std::filesystem::exists(backup / "log" / "backup.log"));
        EXPECT_EQ(ReadFile(backup / "log" / "backup.log").rfind("Your last backup was on", 0), 0u);
    } else {
        EXPECT_FALSE(std::filesystem::exists(backup / "log" / "backup.log"));
        EXPECT_FALSE(std::filesystem::exists(backup / "started"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BackupKeys,
    testing::Values(KeyCase{"tab_space_is_no", {{XK_Tab, false}, {XK_space, false}}, false},
                    KeyCase{"tab_tab_return_is_yes",
                            {{XK_Tab, false}, {XK_Tab, false}, {XK_Return, false}},
                            true},
                    KeyCase{"shift_tab_space_is_yes", {{XK_Tab, true}, {XK_space, false}}, true},
                    KeyCase{"four_tabs_go_round_to_no",
                            {{XK_Tab, false},
                             {XK_Tab, false},
                             {XK_Tab, false},
                             {XK_Tab, false},
                             {XK_Return, false}},
                            false}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace e2e
