/*
 * Draws borders, buttons and focus rectangles on a small canvas and compares the whole of it with
 * rows of letters. A margin of background around the shape, where there is one, also shows that
 * nothing is drawn outside the rectangle.
 */
#include "dissolve/widgets/bevel.h"

#include <gtest/gtest.h>

#include "tests/widgets/pixel_canvas.h"

using Rows = std::vector<std::string>;

// The highlight takes the top right and bottom left corners from the shadow, and the inner face
// line does the same to the black one. The middle stays untouched.
TEST(Bevel, SunkenBorderIsShadowAndBlackOverHighlightAndFace) {
    PixelCanvas canvas(8, 7);
    widgets::DrawSunkenBorder(canvas.view(), {1, 1, 6, 5});
    EXPECT_EQ(canvas.rows(), (Rows{
                                 "........",
                                 ".SSSSSW.",
                                 ".SKKKFW.",
                                 ".SK..FW.",
                                 ".SFFFFW.",
                                 ".WWWWWW.",
                                 "........",
                             }));
}

// The rectangle spans x -1 to 5 and y 1 to 5, so its left, right and bottom lines fall outside;
// only the two top lines remain.
TEST(Bevel, SunkenBorderClipsAtTheViewEdges) {
    PixelCanvas canvas(4, 3);
    widgets::DrawSunkenBorder(canvas.view(), {-1, 1, 7, 5});
    EXPECT_EQ(canvas.rows(), (Rows{
                                 "....",
                                 "SSSS",
                                 "KKKK",
                             }));
}

struct ButtonCase {
    const char* name;
    widgets::ButtonLook look;
    Rows expected;
};

// GoogleTest finds this by its name and argument type, and prints the case's name instead of its
// raw bytes.
void PrintTo(const ButtonCase& c, std::ostream* os) {
    *os << c.name;
}

class PushButtonLook : public testing::TestWithParam<ButtonCase> {};

TEST_P(PushButtonLook, DrawsExactPixels) {
    PixelCanvas canvas(9, 8);
    widgets::DrawPushButton(canvas.view(), {1, 1, 7, 6}, GetParam().look);
    EXPECT_EQ(canvas.rows(), GetParam().expected);
}

// With the outline, the same raised shape is drawn one pixel further in on each side. The last
// argument makes the case names part of the test names, so they must be unique and hold no blanks.
INSTANTIATE_TEST_SUITE_P(
    Bevel, PushButtonLook,
    testing::Values(ButtonCase{"Raised",
                               {false, false},
                               {".........", ".WWWWWWK.", ".WFFFFSK.", ".WFFFFSK.", ".WFFFFSK.",
                                ".WSSSSSK.", ".KKKKKKK.", "........."}},
                    ButtonCase{"RaisedWithFocusOutline",
                               {false, true},
                               {".........", ".KKKKKKK.", ".KWWWWKK.", ".KWFFSKK.", ".KWSSSKK.",
                                ".KKKKKKK.", ".KKKKKKK.", "........."}},
                    ButtonCase{"PressedFlat",
                               {true, true},
                               {".........", ".KKKKKKK.", ".KSSSSSK.", ".KSFFFSK.", ".KSFFFSK.",
                                ".KSSSSSK.", ".KKKKKKK.", "........."}}),
    [](const testing::TestParamInfo<ButtonCase>& param) { return param.param.name; });

// Both sides are odd (7 and 5), so the alternation lands on all four corners.
TEST(Bevel, FocusRectDotsEveryOtherPixelFromTheCorner) {
    PixelCanvas canvas(9, 7);
    widgets::DrawFocusRect(canvas.view(), {1, 1, 7, 5});
    EXPECT_EQ(canvas.rows(), (Rows{
                                 ".........",
                                 ".K.K.K.K.",
                                 ".........",
                                 ".K.....K.",
                                 ".........",
                                 ".K.K.K.K.",
                                 ".........",
                             }));
}
