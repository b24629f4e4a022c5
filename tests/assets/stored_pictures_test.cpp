/*
 * Checks the pictures built into the program, first as files and then as images. The
 * StoredPictures tests run over one table of expected sizes and depths and establish the layout;
 * the later tests read single pixels through DibView and judge colours and positions. Coordinates
 * count from the top left, although the rows are stored bottom first. The thresholds are loose
 * bounds on how a picture looks, not exact values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "assets/assets.h"
#include "tests/assets/asset_files.h"
#include "tests/assets/dib_view.h"

namespace assets_test {
namespace {

struct StoredPicture {
    const char* file;
    // Fetches the built-in bytes when a test asks for them.
    std::span<const std::uint8_t> (*embedded)();
    int width;
    int height;
    int bit_count;
};

const StoredPicture kPictures[] = {
    {"logo.bmp", assets::LogoBmp, 336, 121, 8},
    {"banner.bmp", assets::BannerBmp, 332, 119, 8},
    {"complete.bmp", assets::CompleteBmp, 336, 121, 8},
    {"icon.bmp", assets::IconBmp, 32, 32, 4},
};

// Only this much of a picture is ever shown.
constexpr int kShownWidth = 333;
// Smaller than the 336 by 121 logo, so its last 3 columns and 4 rows are not shown.
constexpr int kShownHeight = 117;

// The plain sum of the channels, from 0 for black to 765 for white.
int Brightness(Rgb c) {
    return c.red + c.green + c.blue;
}

TEST(StoredPictures, BuiltInBytesAreTheCommittedFiles) {
    for (const auto& picture : kPictures) {
        SCOPED_TRACE(picture.file);
        std::vector<std::uint8_t> file = ReadAsset(picture.file);
        std::span<const std::uint8_t> built_in = picture.embedded();
        EXPECT_TRUE(std::ranges::equal(built_in, file));
    }
}

TEST(StoredPictures, HeadersGiveSizeDepthAndBottomUpRows) {
    for (const auto& picture : kPictures) {
        SCOPED_TRACE(picture.file);
        std::span<const std::uint8_t> bytes = picture.embedded();
        DibView dib = DibView::OfBmpFile(bytes);
        // 256 entries at 8 bits, which puts the rows at 14 + 40 + 1024 = 1078; 16 entries at 4
        // bits, which puts them at 118.
        const std::size_t table_entries = std::size_t{1} << picture.bit_count;

        EXPECT_EQ(bytes[0], 'B');
        EXPECT_EQ(bytes[1], 'M');
        EXPECT_EQ(ReadU32(bytes, 2), bytes.size()) << "bfSize";
        EXPECT_EQ(ReadU32(bytes, 6), 0u) << "bfReserved1 and 2";
        EXPECT_EQ(dib.BitsOffset(), 14 + 40 + 4 * table_entries) << "bfOffBits";
        EXPECT_EQ(dib.HeaderSize(), 40u);
        EXPECT_EQ(dib.Width(), picture.width);
        // DibView::Index counts on this, since it finds row y at Height() - 1 - y.
        EXPECT_EQ(dib.Height(), picture.height) << "a positive height: bottom row first";
        EXPECT_EQ(dib.Planes(), 1);
        EXPECT_EQ(dib.BitCount(), picture.bit_count);
        EXPECT_EQ(dib.Compression(), 0u) << "BI_RGB";
        EXPECT_EQ(dib.TableEntries(), table_entries);
        // For the logo, 1078 + 336 * 121 = 41734 bytes.
        EXPECT_EQ(dib.BitsOffset() + dib.BitsSize(), bytes.size())
            << "rows padded to 32 bits, nothing after them";
    }
}

TEST(StoredPictures, ColourTablesHaveZeroReservedBytes) {
    for (const auto& picture : kPictures) {
        SCOPED_TRACE(picture.file);
        DibView dib = DibView::OfBmpFile(picture.embedded());
        for (std::size_t i = 0; i < dib.TableEntries(); ++i)
            EXPECT_EQ(dib.TableReserved(i), 0) << "entry " << i;
    }
}

TEST(StoredPictures, EightBitPicturesUseMostOfTheirPalette) {
    // Smooth shading needs many shades; a palette that collapsed shows bands.
    for (const auto& picture : kPictures) {
        // A 4-bit picture has at most 16 colours and could never pass the bound below.
        if (picture.bit_count != 8) continue;
        SCOPED_TRACE(picture.file);
        DibView dib = DibView::OfBmpFile(picture.embedded());
        std::set<int> colours;
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                Rgb c = dib.Pixel(x, y);
                // Packs the colour into one number, so equal palette entries count once and unused
                // ones not at all.
                colours.insert(c.red << 16 | c.green << 8 | c.blue);
            }
        }
        EXPECT_GT(colours.size(), 150u);
    }
}

// With one table for both, equal indices mean equal colours, which lets the next test compare
// indices alone.
TEST(GlowPictures, LogoAndCompletionShareTheirColourTable) {
    std::span<const std::uint8_t> logo = assets::LogoBmp(), complete = assets::CompleteBmp();
    DibView dib = DibView::OfBmpFile(logo);
    auto table = [&](std::span<const std::uint8_t> bytes) {
        // The logo's table offset serves both pictures, as both have a 40-byte info header.
        return bytes.subspan(dib.TableOffset(), 4 * 256);
    };
    EXPECT_TRUE(std::ranges::equal(table(logo), table(complete)));
}

TEST(GlowPictures, DifferOnlyInTheLetteringInsideTheShownArea) {
    DibView logo = DibView::OfBmpFile(assets::LogoBmp());
    DibView complete = DibView::OfBmpFile(assets::CompleteBmp());
    // The background frame around the lettering that must stay untouched.
    constexpr int kMargin = 6;
    int differing = 0;
    // The box starts inside out, so the first differing pixel sets all four sides.
    int left = logo.Width(), right = -1, top = logo.Height(), bottom = -1;
    for (int y = 0; y < logo.Height(); ++y) {
        for (int x = 0; x < logo.Width(); ++x) {
            if (logo.Index(x, y) == complete.Index(x, y)) continue;
            ++differing;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    // Must stop the test: with no difference the box stays inside out, and the four checks below
    // would all pass.
    ASSERT_GT(differing, 0) << "the two pictures are the same";
    EXPECT_GE(left, kMargin);
    EXPECT_GE(top, kMargin);
    // The last differing column may be 326 and the last row 110, which leaves 6 shown pixels
    // beyond each.
    EXPECT_LT(right, kShownWidth - kMargin);
    EXPECT_LT(bottom, kShownHeight - kMargin);
}

TEST(GlowPictures, BackgroundIsABlueGlowBrightestTowardsTheMiddle) {
    DibView logo = DibView::OfBmpFile(assets::LogoBmp());
    // The top rows hold no lettering: only the glow.
    auto mean_brightness = [&](int from_x, int to_x) {
        int sum = 0;
        for (int y = 0; y < 4; ++y)
            for (int x = from_x; x < to_x; ++x) sum += Brightness(logo.Pixel(x, y));
        // The mean of four rows, rounded down; to_x is excluded and must be greater than from_x.
        return sum / (4 * (to_x - from_x));
    };
    // The middle strip is columns 158 to 173, as wide as the corner's 16.
    const int corner = mean_brightness(0, 16),
              middle = mean_brightness(kShownWidth / 2 - 8, kShownWidth / 2 + 8);
    EXPECT_LT(corner, 90);
    EXPECT_GT(middle, corner + 40);
    for (Rgb c : {logo.Pixel(0, 0), logo.Pixel(kShownWidth / 2, 0),
                  logo.Pixel(kShownWidth - 1, kShownHeight - 1)}) {
        EXPECT_GT(c.blue, c.red);
        EXPECT_GT(c.blue, c.green);
    }
}

TEST(Banner, ArrowRunsFromRedOnTheLeftToGreenOnTheRightBelowTheTitle) {
    DibView banner = DibView::OfBmpFile(assets::BannerBmp());
    struct Spread {
        // Sums for the mean position of one colour's pixels.
        long sum_x = 0, sum_y = 0, count = 0;
        void Add(int x, int y) { sum_x += x, sum_y += y, ++count; }
    } red, green;
    for (int y = 0; y < banner.Height(); ++y) {
        for (int x = 0; x < banner.Width(); ++x) {
            Rgb c = banner.Pixel(x, y);
            // Red needs green below 90 and green needs it above 130, so no pixel counts as both;
            // blends between them count as neither.
            if (c.red > 150 && c.green < 90 && c.blue < 90) red.Add(x, y);
            if (c.green > 130 && c.red < 100 && c.blue < 110) green.Add(x, y);
        }
    }
    // Also keeps the divisions below from dividing by zero.
    ASSERT_GT(red.count, 0) << "no red in the banner";
    ASSERT_GT(green.count, 0) << "no green in the banner";
    // The mean red column must be under 110 and the mean green one over 221. Rows count downwards,
    // so a mean above 59 lies in the lower half.
    EXPECT_LT(red.sum_x / red.count, banner.Width() / 3);
    EXPECT_GT(green.sum_x / green.count, banner.Width() * 2 / 3);
    EXPECT_GT(red.sum_y / red.count, banner.Height() / 2);
    EXPECT_GT(green.sum_y / green.count, banner.Height() / 2);
}

TEST(Icon, WhiteTileSitsTwoPixelsFromTheTopLeftCorner) {
    // The mark's first tile is the icon's only white: a 7 by 7 face at (2, 2).
    DibView icon = DibView::OfBmpFile(assets::IconBmp());
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const bool inside = x >= 2 && x < 9 && y >= 2 && y < 9;
            // Tests both ways: each of the 49 pixels inside must be white, and a white pixel
            // anywhere else fails.
            EXPECT_EQ(icon.Pixel(x, y) == (Rgb{255, 255, 255}), inside) << "at " << x << ", " << y;
        }
    }
}

}  // namespace
}  // namespace assets_test
