// Backup's window as the user meets it: the dissolve into the banner and the
// label. Its buttons and the keyboard's way to them are tested with the
// backup keys, what "Yes" writes and starts with the backup actions.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "tests/e2e/backup_desk.h"

namespace e2e {
namespace {

// Label1: 240, 2040, 2535 x 375 twips.
constexpr Rect kLabel{16, 136, 169, 25};

TEST(BackupWindow, DissolvesIntoTheBannerWithGreyWhereTheBannerEnds) {
    BackupDesk desk;
    const PixelOrderList order = ScrambledOrder();
    const Running run = desk.start_prompt_with_order(order);
    ASSERT_NE(run.window, None);
    EXPECT_EQ(run.placed, kWindowRect);
    ClickPicture(desk.session, run, 7);
    ExpectPicture(desk.session, run, ExpectedPictureArea(BackupLogo(), BackupBanner(), order, 7),
                  "seven clicks");
    ClickPicture(desk.session, run, kLastStep - 7);
    // The 332 x 119 banner leaves the inner area's last column grey.
    ExpectPicture(desk.session, run,
                  ExpectedPictureArea(BackupLogo(), BackupBanner(), order, kLastStep), "25 clicks");
}

// The label's centred text stands as the Windows label control puts it: at
// the top inside the line, centred across.
TEST(BackupWindow, LabelHasASingleBlackLineAroundTextAtTheTopCentredAcross) {
    BackupDesk desk;
    const Running run = desk.start_prompt();
    ASSERT_NE(run.window, None);
    const Image label = desk.session.screen.capture(Offset(kLabel, run.placed));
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
    int left = label.width, right = -1, top = label.height, bottom = -1;
    for (int y = 1; y < label.height - 1; ++y)
        for (int x = 1; x < label.width - 1; ++x)
            if (label.at(x, y) != background) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GE(right, 0) << "the label shows no text";
    const int space_left = left - 1, space_right = label.width - 2 - right;
    EXPECT_GT(right - left, label.width / 2) << "too narrow for \"Backup Files Now?\"";
    EXPECT_LE(std::abs(space_left - space_right), 2) << "text from " << left << " to " << right;
    // The line of text is 16 pixels high in the label's 23 inside the line:
    // at the top, the space below its ink is more than twice that above.
    const int space_above = top - 1, space_below = label.height - 2 - bottom;
    EXPECT_GT(space_below, 2 * space_above) << "text from row " << top << " to " << bottom;
}

}  // namespace
}  // namespace e2e
