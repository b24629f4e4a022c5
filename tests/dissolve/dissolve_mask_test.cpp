/*
 * Checks the chain from a list of pixel numbers to a brush: StepPixelCount says how many entries a
 * step uses, BuildDissolveMask clears the bits of those pixels in an 8 by 8 one-bit bitmap, and
 * MakeDissolveBrush makes a pattern brush of it. A cleared bit is black and means dissolved.
 * IsBlack and BlackPixels turn the mask back into pixel numbers by their own arithmetic, so that
 * most tests can compare plain sets.
 */
#include "dissolve/dissolve_mask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>

#include "dissolve/raster/raster_surface.h"

namespace {

// An order that is not the identity, so a swapped bit order or row order shows.
PixelOrderList Scrambled() {
    // Entry 0 stays unused; the list counts from 1. As 37 is odd, it shares no factor with 64, so
    // each number from 1 to 64 comes up once. The list begins 12, 49, 22.
    PixelOrderList order{};
    for (int i = 1; i <= 64; ++i)
        order[i] = static_cast<std::int16_t>(((i - 1) * 37 + 11) % 64 + 1);
    return order;
}

// Whether pixel number p is black, read the independent way: p counts from
// the bottom-right corner, leftwards, then upwards.
bool IsBlack(const DissolveMask& mask, int p) {
    // Pixel 10 gives column 6 and stored row 1, that is bit 0x02 of byte 4. Rows are 4 bytes apart
    // because DIB rows are padded to 32 bits. Valid for p from 1 to 64 only.
    const int column = 7 - (p - 1) % 8;
    const int top_row = 7 - (p - 1) / 8;
    const int stored_row = 7 - top_row;
    return (mask.MaskBits[stored_row * 4] & (0x80 >> column)) == 0;
}

std::set<int> BlackPixels(const DissolveMask& mask) {
    std::set<int> black;
    for (int p = 1; p <= 64; ++p) {
        if (IsBlack(mask, p)) black.insert(p);
    }
    return black;
}

TEST(StepPixelCount, SpreadsSixtyFourPixelsOverTwentyFiveSteps) {
    // Each entry is step * 64 / 25 rounded to the nearest whole number: step 1 is 2.56 and gives
    // 3, step 12 is 30.72 and gives 31.
    const int expected[26] = {0,  3,  5,  8,  10, 13, 15, 18, 20, 23, 26, 28, 31,
                              33, 36, 38, 41, 44, 46, 49, 51, 54, 56, 59, 61, 64};
    for (std::int16_t step = 0; step <= 25; ++step) {
        EXPECT_EQ(StepPixelCount(step), expected[step]) << "step " << step;
    }
}

TEST(DissolveMask, HeaderAndColourTableDescribeAnEightByEightBottomUpMonochromeDib) {
    const DissolveMask mask = BuildDissolveMask(Scrambled(), 7);
    const BITMAPINFOHEADER& h = mask.info.header;
    EXPECT_EQ(h.biSize, 40u);
    EXPECT_EQ(h.biWidth, 8);
    // A positive height means that the bottom row is stored first.
    EXPECT_EQ(h.biHeight, 8);
    EXPECT_EQ(h.biPlanes, 1);
    EXPECT_EQ(h.biBitCount, 1);
    EXPECT_EQ(h.biCompression + h.biSizeImage + h.biClrUsed + h.biClrImportant, 0u);
    EXPECT_EQ(h.biXPelsPerMeter + h.biYPelsPerMeter, 0);
    const RGBQUAD black = mask.info.colors[0], white = mask.info.colors[1];
    EXPECT_EQ(black.rgbBlue + black.rgbGreen + black.rgbRed + black.rgbReserved, 0);
    // The AND is 255 only when all three colours are 255.
    EXPECT_EQ(white.rgbBlue & white.rgbGreen & white.rgbRed, 255);
    EXPECT_EQ(white.rgbReserved, 0);
    // The colours must follow the header directly, as they do in BITMAPINFO.
    static_assert(offsetof(MaskBitmapInfo, colors) == sizeof(BITMAPINFOHEADER));
    static_assert(offsetof(BITMAPINFO, bmiColors) == sizeof(BITMAPINFOHEADER));
}

TEST(DissolveMask, StepsDissolveTheFirstListedPixels) {
    const PixelOrderList order = Scrambled();
    const struct {
        std::int16_t step;
        int dissolved;
    } cases[] = {{0, 0}, {1, 3}, {12, 31}, {24, 61}, {25, 64}};
    for (const auto& test : cases) {
        // Skips the unused entry 0. Step 1 expects the first three numbers: 12, 49 and 22.
        const std::set<int> expected(order.begin() + 1, order.begin() + 1 + test.dissolved);
        EXPECT_EQ(BlackPixels(BuildDissolveMask(order, test.step)), expected)
            << "step " << test.step;
    }
}

TEST(DissolveMask, PixelNumbersLandBottomRightFirst) {
    PixelOrderList order{};
    order[1] = 1;
    order[2] = 10;
    order[3] = 64;
    // Step 1 takes exactly the three entries set above.
    const DissolveMask mask = BuildDissolveMask(order, 1);
    EXPECT_EQ(mask.MaskBits[0], 0xFE);   // p = 1: bottom row, rightmost
    EXPECT_EQ(mask.MaskBits[4], 0xFD);   // p = 10: second row from the bottom
    EXPECT_EQ(mask.MaskBits[28], 0x7F);  // p = 64: top row, leftmost
}

TEST(DissolveMask, OnlyTheFirstByteOfEachRowEverChanges) {
    const PixelOrderList order = Scrambled();
    for (std::int16_t step = 0; step <= 25; ++step) {
        const DissolveMask mask = BuildDissolveMask(order, step);
        for (int i = 0; i < 32; ++i) {
            // Bytes 1 to 3 of each row are padding and stay 0 at every step.
            if (i % 4 != 0) {
                EXPECT_EQ(mask.MaskBits[i], 0) << "step " << step << " byte " << i;
            }
        }
    }
}

TEST(DissolveMask, StepsOnlyGainBlackPixels) {
    const PixelOrderList order = Scrambled();
    std::set<int> before;
    for (std::int16_t step = 0; step <= 25; ++step) {
        const std::set<int> now = BlackPixels(BuildDissolveMask(order, step));
        EXPECT_TRUE(std::includes(now.begin(), now.end(), before.begin(), before.end()));
        before = now;
    }
    EXPECT_EQ(before.size(), 64u);
}

TEST(DissolveMask, NumbersOutsideOneToSixtyFourDissolveNothing) {
    // Division rounds towards zero, so (0 - 1) / 8 and (-6 - 1) / 8 are both 0 and look like a
    // valid row, while -7 gives row -1 and 72 gives row 8. A range check has to come before the
    // arithmetic.
    for (int outside : {-32768, -7, -6, -1, 0, 65, 72, 32767}) {
        PixelOrderList order = Scrambled();
        order[2] = static_cast<std::int16_t>(outside);
        std::set<int> expected(order.begin() + 1, order.end());
        // The replaced entry held 49, so 63 pixels remain.
        expected.erase(outside);
        EXPECT_EQ(BlackPixels(BuildDissolveMask(order, 25)), expected) << outside;
    }
}

TEST(DissolveMask, RepeatedNumberClearsOnceAndTheDisplacedPixelNeverDissolves) {
    PixelOrderList order = Scrambled();
    const int displaced = order[40];
    // Number 32 is now listed twice and 47 not at all. Clearing a bit again must leave it cleared,
    // not flip it back.
    order[40] = order[5];
    const std::set<int> black = BlackPixels(BuildDissolveMask(order, 25));
    EXPECT_EQ(black.size(), 63u);
    EXPECT_FALSE(black.count(displaced));
}

// The brush paints exactly the mask: black where dissolved, white elsewhere,
// tiled from the context's origin.
TEST(MakeDissolveBrush, BrushTilesTheMaskFromTheOrigin) {
    const PixelOrderList order = Scrambled();
    const std::int16_t step = 9;
    const DissolveMask mask = BuildDissolveMask(order, step);
    HBITMAP target = raster::CreateDeviceBitmap(19, 13, 0x123456);
    HDC dc = raster::CreateMemoryDC();
    SelectObject(dc, target);

    // Not null beforehand, so the function must not depend on finding an empty handle.
    HBRUSH brush = reinterpret_cast<HBRUSH>(1);
    MakeDissolveBrush(dc, order, step, brush);
    ASSERT_NE(brush, nullptr);
    HGDIOBJ old = SelectObject(dc, brush);
    constexpr DWORD kPatCopy = 0x00F00021;
    // The fill uses no source, hence the null context. It starts at 3,2, off the tile grid, and
    // reaches the right and bottom edges.
    BitBlt(dc, 3, 2, 16, 11, nullptr, 0, 0, kPatCopy);
    // A brush has to be out of the context before it is deleted.
    SelectObject(dc, old);
    EXPECT_TRUE(DeleteObject(brush));

    const raster::PixelView pixels = raster::BitmapPixels(target);
    for (int y = 0; y < 13; ++y) {
        for (int x = 0; x < 19; ++x) {
            const std::uint32_t got = pixels.pixels[y * pixels.stride + x];
            if (x < 3 || y < 2) {
                EXPECT_EQ(got, 0x123456u) << x << "," << y;
                continue;
            }
            // Counted from the origin, the corner at 3,2 shows pixel 45; tiling from the
            // rectangle's own corner would show 64 there.
            const int p = (7 - y % 8) * 8 + (7 - x % 8) + 1;
            EXPECT_EQ(got, IsBlack(mask, p) ? 0x000000u : 0xFFFFFFu) << x << "," << y;
        }
    }
    raster::DeleteDC(dc);
    DeleteObject(target);
}

}  // namespace
