/*
 * Checks copying, comparing and centring of small pixel blocks against expected rows of letters.
 * The pictures use small numbers as colours, which a legend turns into letters, so a shifted or
 * cut copy shows exactly which source pixels arrived where.
 */
#include <gtest/gtest.h>

#include <vector>

#include "dissolve/widgets/ink.h"
#include "dissolve/widgets/paint.h"
#include "dissolve/widgets/picture.h"
#include "tests/widgets/pixel_canvas.h"

using Rows = std::vector<std::string>;

namespace {

// A 5 x 2 picture: a row of a, b, c, d, e over a row of A, B, C, D, E.
struct Picture {
    // Row by row, five to a row; view() points into this vector, so the picture must outlive its
    // views.
    std::vector<std::uint32_t> pixels = {1, 2, 3, 4, 5, 11, 12, 13, 14, 15};
    raster::PixelView view() { return {pixels.data(), 5, 2, 5}; }
};

// Without this legend the canvas would show these colours as '?'.
const std::map<std::uint32_t, char> kPictureLetters = {{1, 'a'},  {2, 'b'},  {3, 'c'},  {4, 'd'},
                                                       {5, 'e'},  {11, 'A'}, {12, 'B'}, {13, 'C'},
                                                       {14, 'D'}, {15, 'E'}};

}  // namespace

// The inner view is 4 x 3 and the picture 5 x 2: column e is cut, and the third row, which the
// picture does not reach, becomes face.
TEST(StoredPicture, IsCutAtTheInnerEdgesAndFilledWithFaceBeyond) {
    PixelCanvas canvas(6, 5);
    Picture picture;
    const raster::PixelView inner = widgets::SubView(canvas.view(), {1, 1, 4, 3});
    widgets::DrawStoredPicture(inner, picture.view());
    EXPECT_EQ(canvas.rows(kPictureLetters), (Rows{
                                                "......",
                                                ".abcd.",
                                                ".ABCD.",
                                                ".FFFF.",
                                                "......",
                                            }));
}

TEST(StoredPicture, CopyClipsOnEverySide) {
    Picture picture;
    struct Case {
        int x, y;
        Rows expected;
    };
    // x and y place the picture's top left corner. At (-2, -1) the first row and two columns are
    // lost, so C lands at the origin; at (4, 0) the picture lies wholly past the right edge.
    const Case cases[] = {
        {-2, -1, {"CDE.", "....", "...."}},
        {2, 2, {"....", "....", "..ab"}},
        {-4, 1, {"....", "e...", "E..."}},
        {4, 0, {"....", "....", "...."}},
    };
    for (const Case& c : cases) {
        PixelCanvas canvas(4, 3);
        widgets::CopyPixels(canvas.view(), c.x, c.y, picture.view());
        EXPECT_EQ(canvas.rows(kPictureLetters), c.expected) << "at " << c.x << "," << c.y;
    }
}

TEST(StoredPicture, DifferenceIsSeenInAnyRowOfTheView) {
    Picture a;
    Picture b;
    EXPECT_FALSE(widgets::PixelsDiffer(a.view(), b.view()));
    // Pixel 9 is the last of the second row, so only a comparison that reaches the end of both
    // rows sees it.
    b.pixels[9] = 99;
    EXPECT_TRUE(widgets::PixelsDiffer(a.view(), b.view()));
    // Pixels beyond the view's width are not part of it.
    EXPECT_FALSE(widgets::PixelsDiffer({a.pixels.data(), 4, 2, 5}, {b.pixels.data(), 4, 2, 5}));
}

TEST(Ink, IsCentredShiftedAndCutAtTheBox) {
    // An asymmetric 3 x 2 glyph: ink at the top-left, top-right and bottom-middle.
    const widgets::Ink ink{3, 2, {1, 0, 1, 0, 1, 0}};
    struct Case {
        raster::Rect box;
        int dx, dy;
        Rows expected;
    };
    // In the first box the glyph starts at ((7 - 3) / 2, (4 - 2) / 2) = (2, 1); dx and dy are
    // added to that. Boxes are given in canvas coordinates, so the third starts its glyph at x =
    // 1.
    const Case cases[] = {
        {{0, 0, 7, 4}, 0, 0, {".......", "..K.K..", "...K...", "......."}},
        {{0, 0, 7, 4}, 1, 1, {".......", ".......", "...K.K.", "....K.."}},
        {{1, 0, 4, 3}, 0, 0, {".K.K...", "..K....", "......."}},  // odd room: one more on the right
        {{2, 1, 2, 1}, 0, 0, {".......", "..K....", "......."}},  // larger than the box
    };
    for (const Case& c : cases) {
        PixelCanvas canvas(7, static_cast<int>(c.expected.size()));
        widgets::DrawInkCentred(canvas.view(), c.box, ink, 0x000000, c.dx, c.dy);
        EXPECT_EQ(canvas.rows(), c.expected) << "box at " << c.box.x << "," << c.box.y;
    }
}

TEST(Ink, AtTheTopIsCentredAcrossOnlyAndCutAtTheBox) {
    const widgets::Ink ink{3, 2, {1, 0, 1, 0, 1, 0}};
    // The column is found as in the centred case, but the glyph's first row sits on the box's top
    // row: y = 1 in the second box. The last box is one row high and cuts off the second row.
    const std::pair<raster::Rect, Rows> cases[] = {
        {{0, 0, 7, 4}, {"..K.K..", "...K...", ".......", "......."}},
        {{1, 1, 4, 3}, {".......", ".K.K...", "..K....", "......."}},
        {{0, 1, 7, 1}, {".......", "..K.K..", "......."}},  // as tall as a row of it
    };
    for (const auto& [box, expected] : cases) {
        // The canvas is as tall as the expected rows, so each case sets its own height.
        PixelCanvas canvas(7, static_cast<int>(expected.size()));
        widgets::DrawInkTopCentred(canvas.view(), box, ink, 0x000000);
        EXPECT_EQ(canvas.rows(), expected) << "box at " << box.x << "," << box.y;
    }
}
