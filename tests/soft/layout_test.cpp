/*
 * Checks how rectangles in twips become pixels and how a picture's inner area follows from its
 * outer one, comparing them as tuples of their four numbers.
 */
#include "dissolve/soft/layout.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

std::tuple<int, int, int, int> Tie(raster::Rect r) {
    return {r.x, r.y, r.width, r.height};
}

}  // namespace

TEST(Layout, TwipsBecomePixelsAtFifteenToOne) {
    struct Case {
        toolkit::TwipsRect twips;
        raster::Rect pixels;
    };
    // Each number is divided by 15 and cut, not rounded: 29 gives 1, 14 gives 0 and 44 gives 2.
    const Case cases[] = {
        {{2805, 4125, 5520, 2580}, {187, 275, 368, 172}},  // the dissolve window
        {{240, 120, 5055, 1815}, {16, 8, 337, 121}},       // its picture areas
        {{2880, 2040, 1095, 495}, {192, 136, 73, 33}},     // a push button
        {{29, 14, 44, 16}, {1, 0, 2, 1}},                  // partial pixels are cut off
    };
    for (const Case& c : cases) EXPECT_EQ(Tie(toolkit::PixelRect(c.twips)), Tie(c.pixels));
}

TEST(Layout, PictureInnerAreaIsTwoPixelsInsideEachSide) {
    EXPECT_EQ(Tie(toolkit::PictureInnerRect({16, 8, 337, 121})), Tie({18, 10, 333, 117}));
    // A width of 3 less 4 would be -1; it stops at 0.
    EXPECT_EQ(Tie(toolkit::PictureInnerRect({5, 6, 3, 4})), Tie({7, 8, 0, 0}));
}
