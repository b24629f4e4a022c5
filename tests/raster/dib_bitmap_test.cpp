// CreateDIBitmap: every supported format and row order, the brush mask the
// core builds, and the headers it must refuse.
#include <gtest/gtest.h>

#include <cstring>

#include "dissolve/raster/gdi.h"
#include "dissolve/raster/raster_surface.h"
#include "tests/raster/dib_fixture.h"
#include "tests/raster/raster_test_support.h"

namespace raster::test {
namespace {

class DibFormat : public ::testing::TestWithParam<DibCase> {};

TEST_P(DibFormat, DecodesToXrgbTopRowFirst) {
    const DibFixture fixture = MakeDibFixture(GetParam());
    // The canvas is needed for its context alone: the bitmap must take its 5 x 3 size from the
    // header, whatever the size of the canvas.
    MemoryCanvas canvas(1, 1);
    HBITMAP bitmap = CreateDIBitmap(canvas.dc(), fixture.header(), CBM_INIT, fixture.bits.data(),
                                    fixture.info(), DIB_RGB_COLORS);
    ASSERT_NE(bitmap, nullptr);
    const PixelView pixels = BitmapPixels(bitmap);
    EXPECT_EQ(pixels.width, kFixtureWidth);
    EXPECT_EQ(pixels.height, kFixtureHeight);
    EXPECT_EQ(PixelsOf(pixels), fixture.expected);
    EXPECT_EQ(DeleteObject(bitmap), TRUE);
}

// The third value is biClrUsed, and 0 stands for a full table. In the 4-bit case with 5 colours,
// pixel 0 has index 3 and keeps its colour, while pixel 1 has index 10 and must come out black.
INSTANTIATE_TEST_SUITE_P(AllFormats, DibFormat,
                         ::testing::Values(DibCase{1, false, 0}, DibCase{1, true, 0},
                                           DibCase{4, false, 0}, DibCase{4, true, 0},
                                           DibCase{8, false, 0}, DibCase{8, true, 0},
                                           DibCase{24, false, 0}, DibCase{24, true, 0},
                                           DibCase{32, false, 0}, DibCase{32, true, 0},
                                           // Short tables: indices past them are black.
                                           DibCase{1, false, 1}, DibCase{4, true, 5},
                                           DibCase{8, false, 40}));

// The dissolve mask exactly as the core lays it out: 8 x 8, 1 bit, bottom
// row stored first, black and white table.
TEST(DibBitmap, OneBitMaskBecomesPureBlackAndWhite) {
    // Here `row` counts rows as stored, so bits[0] belongs to y = 7 of the image and bits[28], the
    // start of the eighth row, to y = 0. The three bytes after each row's first are padding and
    // stay 0; reading them as pixels would give black.
    std::uint8_t bits[32] = {};
    for (int row = 0; row < 8; ++row) {
        bits[4 * row] = 0xFF;
    }
    // The highest bit is the leftmost pixel and a clear bit selects colour 0, black: 0x7E is
    // 01111110 and clears both ends, 0xFE is 11111110 and clears x = 7. With two black pixels at
    // the bottom and one at the top right, a decoder that flips rows or mirrors bits fails.
    bits[0] = 0x7E;   // bottom row: leftmost and rightmost pixels black
    bits[28] = 0xFE;  // top row: rightmost pixel black
    MemoryCanvas canvas(1, 1);
    HBITMAP bitmap = MakeMaskBitmap(canvas.dc(), bits);
    ASSERT_NE(bitmap, nullptr);
    const std::vector<std::uint32_t> pixels = PixelsOf(BitmapPixels(bitmap));
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool black = (y == 7 && (x == 0 || x == 7)) || (y == 0 && x == 7);
            EXPECT_EQ(pixels[y * 8 + x], black ? 0x000000u : 0xFFFFFFu) << x << "," << y;
        }
    }
    DeleteObject(bitmap);
}

// The bits are passed although CBM_INIT is not, and must be ignored: the fixture's first pixel is
// 0x05C8FF, so decoding them anyway would not give black.
TEST(DibBitmap, WithoutInitIsBlackOfTheHeadersSize) {
    const DibFixture fixture = MakeDibFixture({24, false, 0});
    MemoryCanvas canvas(1, 1);
    HBITMAP bitmap = CreateDIBitmap(canvas.dc(), fixture.header(), 0, fixture.bits.data(),
                                    fixture.info(), DIB_RGB_COLORS);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(PixelsOf(BitmapPixels(bitmap)),
              std::vector<std::uint32_t>(kFixtureWidth * kFixtureHeight, 0));
    DeleteObject(bitmap);
}

// `spoil` changes one property of an otherwise valid header, and `name` becomes the test's suffix,
// so it must be unique in the list and hold only characters that gtest accepts in names.
struct BadHeader {
    const char* name;
    void (*spoil)(BITMAPINFOHEADER&);
};

class DibBadHeader : public ::testing::TestWithParam<BadHeader> {};

// The same broken header refused as the bitmap's header and as the bits'.
TEST_P(DibBadHeader, GivesNull) {
    DibFixture fixture = MakeDibFixture({8, false, 0});
    // Spoiling a copy leaves the header inside fixture.info() whole, so the first call can fail
    // only because of its second argument.
    BITMAPINFOHEADER spoilt = *fixture.header();
    GetParam().spoil(spoilt);
    MemoryCanvas canvas(1, 1);
    EXPECT_EQ(CreateDIBitmap(canvas.dc(), &spoilt, CBM_INIT, fixture.bits.data(), fixture.info(),
                             DIB_RGB_COLORS),
              nullptr);
    // Now the roles change: the spoilt header replaces the first 40 bytes of the info block, the
    // colour table behind it stays, and the bitmap's own header comes from a fresh fixture of the
    // same format.
    std::memcpy(fixture.info_storage.data(), &spoilt, sizeof spoilt);
    const DibFixture good = MakeDibFixture({8, false, 0});
    EXPECT_EQ(CreateDIBitmap(canvas.dc(), good.header(), CBM_INIT, fixture.bits.data(),
                             fixture.info(), DIB_RGB_COLORS),
              nullptr);
}

// Some cases sit where a simple check would slip. INT32_MIN has no positive counterpart in 32
// bits, so it cannot be negated like other top-down heights. Width 40000 keeps the height of 3 and
// is refused for the side alone, while 30000 x 30000 has shorter sides but 900 million pixels.
INSTANTIATE_TEST_SUITE_P(
    Headers, DibBadHeader,
    ::testing::Values(
        BadHeader{"SizeBelow40", [](BITMAPINFOHEADER& h) { h.biSize = 39; }},
        BadHeader{"CoreHeader", [](BITMAPINFOHEADER& h) { h.biSize = 12; }},
        BadHeader{"ZeroWidth", [](BITMAPINFOHEADER& h) { h.biWidth = 0; }},
        BadHeader{"NegativeWidth", [](BITMAPINFOHEADER& h) { h.biWidth = -5; }},
        BadHeader{"ZeroHeight", [](BITMAPINFOHEADER& h) { h.biHeight = 0; }},
        BadHeader{"MostNegativeHeight", [](BITMAPINFOHEADER& h) { h.biHeight = INT32_MIN; }},
        BadHeader{"WidthPastBound", [](BITMAPINFOHEADER& h) { h.biWidth = 40000; }},
        BadHeader{"TooManyPixels", [](BITMAPINFOHEADER& h) { h.biWidth = h.biHeight = 30000; }},
        BadHeader{"TwoPlanes", [](BITMAPINFOHEADER& h) { h.biPlanes = 2; }},
        BadHeader{"SixteenBits", [](BITMAPINFOHEADER& h) { h.biBitCount = 16; }},
        BadHeader{"TwoBits", [](BITMAPINFOHEADER& h) { h.biBitCount = 2; }},
        BadHeader{"RunLength", [](BITMAPINFOHEADER& h) { h.biCompression = 1; }},
        BadHeader{"BitFields", [](BITMAPINFOHEADER& h) { h.biCompression = 3; }}),
    [](const ::testing::TestParamInfo<BadHeader>& param) { return std::string(param.param.name); });

// Every call spoils one argument of a set that is otherwise valid, so a null result points to that
// argument's check.
TEST(DibBitmap, RefusesWhatItCannotRead) {
    const DibFixture fixture = MakeDibFixture({8, false, 0});
    const DibFixture wider = MakeDibFixture({24, true, 0});
    // Both headers are valid by themselves but disagree on the width, 6 against 5. A 24-bit row of
    // 6 pixels takes 20 bytes where the fixture stores 16, so the bits cannot fill the bitmap that
    // is asked for.
    BITMAPINFOHEADER other_size = *wider.header();
    other_size.biWidth = kFixtureWidth + 1;
    MemoryCanvas canvas(1, 1);
    HDC dc = canvas.dc();
    const auto* bits = fixture.bits.data();
    EXPECT_EQ(
        CreateDIBitmap(nullptr, fixture.header(), CBM_INIT, bits, fixture.info(), DIB_RGB_COLORS),
        nullptr);
    EXPECT_EQ(CreateDIBitmap(dc, nullptr, CBM_INIT, bits, fixture.info(), DIB_RGB_COLORS), nullptr);
    EXPECT_EQ(
        CreateDIBitmap(dc, fixture.header(), CBM_INIT, nullptr, fixture.info(), DIB_RGB_COLORS),
        nullptr);
    EXPECT_EQ(CreateDIBitmap(dc, fixture.header(), CBM_INIT, bits, nullptr, DIB_RGB_COLORS),
              nullptr);
    EXPECT_EQ(CreateDIBitmap(dc, fixture.header(), CBM_INIT, bits, fixture.info(), 1),
              nullptr);  // palette indices
    EXPECT_EQ(
        CreateDIBitmap(dc, &other_size, CBM_INIT, wider.bits.data(), wider.info(), DIB_RGB_COLORS),
        nullptr);
}

}  // namespace
}  // namespace raster::test
