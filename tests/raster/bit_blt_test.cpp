// BitBlt: every truth table against a per-bit reference, the named rops
// against their formulas, the brush origin, clipping and overlap.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <optional>

#include "dissolve/raster/gdi.h"
#include "dissolve/raster/raster_surface.h"
#include "tests/raster/dib_fixture.h"
#include "tests/raster/raster_test_support.h"
#include "tests/raster/rop_reference.h"

namespace raster::test {
namespace {

// Bits 16 to 23 of each code hold its truth table, such as 0x55 in DSTINVERT. The low word differs
// from code to code and is left at zero by the test that runs through all tables.
constexpr DWORD PATCOPY = 0x00F00021;
constexpr DWORD DSTINVERT = 0x00550009;
constexpr DWORD SRCINVERT = 0x00660046;
constexpr DWORD SRCAND = 0x008800C6;
constexpr DWORD MERGEPAINT = 0x00BB0226;
constexpr DWORD PATINVERT = 0x005A0049;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;

// A brush tiling `pattern` (width x height, top row first).
HBRUSH MakeBrush(int width, int height, const std::vector<std::uint32_t>& pattern) {
    HBITMAP bitmap = CreateDeviceBitmap(width, height, 0);
    const PixelView view = BitmapPixels(bitmap);
    // The flat copy relies on the bitmap's rows following each other without padding.
    std::copy(pattern.begin(), pattern.end(), view.pixels);
    HBRUSH brush = CreatePatternBrush(bitmap);
    // The bitmap goes before the brush is ever used, so every test that paints with this brush
    // also relies on the brush not needing the bitmap any more.
    DeleteObject(bitmap);
    return brush;
}

// Pattern, source and destination of a 13 x 3 blit: pixel 0 holds every
// combination of P, S and D bits in each byte, the rest are pseudo-random
// with top bytes set. The destination's rows carry 3 pixels of padding that
// must survive.
class RopScene {
public:
    // 13 columns hold one whole tile of an 8-pixel pattern and 5 pixels of the next, so both the
    // wrap and a cut tile are covered.
    static constexpr int kWidth = 13;
    static constexpr int kHeight = 3;
    static constexpr int kStride = 16;
    static constexpr std::uint32_t kPadding = 0xDEADBEEF;

    // A pattern 8 pixels wide reaches the kernels as a tile, others as rows.
    RopScene(int pattern_width, int pattern_height)
        : pattern_width_(pattern_width), pattern_height_(pattern_height), source_(kWidth, kHeight) {
        std::uint32_t state = 12345;
        for (int i = 0; i < pattern_width * pattern_height; ++i) {
            // Pattern pixels have a clear top byte, unlike those of the source and the destination
            // below.
            pattern_.push_back(NextValue(state) & 0x00FFFFFF);
        }
        pattern_[0] = 0xF0F0F0;
        const PixelView source = source_.view();
        destination_.assign(kStride * kHeight, kPadding);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                source.pixels[y * source.stride + x] = NextValue(state);
                destination_[y * kStride + x] = NextValue(state);
            }
        }
        // With P = F0, S = CC and D = AA in each byte, the result byte of pixel 0 is the truth
        // table itself. MERGEPAINT, for example, gives ~CC | AA = 33 | AA = BB, the table byte in
        // its code.
        source.pixels[0] = 0xCCCCCC;
        destination_[0] = 0xAAAAAA;
    }

    // Wraps the position into the pattern, counted from the destination's corner. With a 3 x 2
    // pattern, (4, 2) reads row 0, column 1.
    std::uint32_t P(int x, int y) const {
        return pattern_[(y % pattern_height_) * pattern_width_ + x % pattern_width_];
    }
    std::uint32_t S(int x, int y) const {
        return source_.view().pixels[y * source_.view().stride + x];
    }
    // Reads the destination as it was before a blit, since Apply draws on a copy.
    std::uint32_t D(int x, int y) const { return destination_[y * kStride + x]; }

    // The destination after the blit, padding included.
    std::vector<std::uint32_t> Apply(DWORD rop) const {
        // Drawing on a copy leaves the scene unchanged, so that one scene can serve all 256 tables
        // in turn.
        std::vector<std::uint32_t> result = destination_;
        HDC dc = CreateSurfaceDC({result.data(), kWidth, kHeight, kStride});
        HBRUSH brush = MakeBrush(pattern_width_, pattern_height_, pattern_);
        HGDIOBJ old = SelectObject(dc, brush);
        EXPECT_EQ(BitBlt(dc, 0, 0, kWidth, kHeight, source_.dc(), 0, 0, rop), TRUE);
        // The brush must leave the context before it is deleted, and the deletion is expected to
        // succeed.
        SelectObject(dc, old);
        EXPECT_EQ(DeleteObject(brush), TRUE);
        DeleteDC(dc);
        return result;
    }

    // Checks the blit of `rop` against `expected`(p, s, d) on every pixel.
    void Check(DWORD rop,
               const std::function<std::uint32_t(std::uint32_t, std::uint32_t, std::uint32_t)>&
                   expected) const {
        const std::vector<std::uint32_t> result = Apply(rop);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                // Only the expected value is masked. The blit itself has to clear the top byte,
                // even where source or destination had it set: WHITENESS must give 0x00FFFFFF, not
                // 0xFFFFFFFF.
                ASSERT_EQ(result[y * kStride + x], expected(P(x, y), S(x, y), D(x, y)) & 0x00FFFFFF)
                    << std::hex << "rop " << rop << " at " << std::dec << x << "," << y;
            }
            // Columns 13 to 15 lie outside the surface's width but inside its stride, so a kernel
            // that writes past the end of a row is caught here.
            for (int x = kWidth; x < kStride; ++x) {
                ASSERT_EQ(result[y * kStride + x], kPadding) << "padding of row " << y;
            }
        }
    }

private:
    int pattern_width_;
    int pattern_height_;
    std::vector<std::uint32_t> pattern_;
    MemoryCanvas source_;
    std::vector<std::uint32_t> destination_;
};

TEST(BitBlt, EveryTruthTableMatchesItsBits) {
    for (const auto& [width, height] : {std::pair{3, 2}, std::pair{8, 3}}) {
        const RopScene scene(width, height);
        for (unsigned table = 0; table < 256; ++table) {
            SCOPED_TRACE(testing::Message()
                         << "table " << table << ", pattern " << width << "x" << height);
            // The low word stays zero, so the blit has to find its operation from the table byte
            // alone; table 0xCC is passed as 0x00CC0000.
            scene.Check(table << 16, [table](auto p, auto s, auto d) {
                return TruthTableReference(table, p, s, d);
            });
        }
    }
}

TEST(BitBlt, NamedRopsFollowTheirFormulas) {
    using Formula = std::function<std::uint32_t(std::uint32_t, std::uint32_t, std::uint32_t)>;
    // These formulas are written out by hand and so do not depend on TruthTableReference. The
    // first one selects: where a pattern bit is 0 the result is s, and where it is 1 it is s ^ d ^
    // s = d. A black mask pixel therefore shows the source and a white one keeps the destination.
    const std::pair<DWORD, Formula> rops[] = {
        {SPDSxax, [](auto p, auto s, auto d) { return s ^ (p & (d ^ s)); }},
        {SRCCOPY, [](auto, auto s, auto) { return s; }},
        {PATCOPY, [](auto p, auto, auto) { return p; }},
        {DSTINVERT, [](auto, auto, auto d) { return ~d; }},
        {SRCINVERT, [](auto, auto s, auto d) { return s ^ d; }},
        {SRCAND, [](auto, auto s, auto d) { return s & d; }},
        {MERGEPAINT, [](auto, auto s, auto d) { return ~s | d; }},
        {PATINVERT, [](auto p, auto, auto d) { return p ^ d; }},
        {BLACKNESS, [](auto, auto, auto) { return 0u; }},
        {WHITENESS, [](auto, auto, auto) { return 0xFFFFFFFFu; }},
    };
    const RopScene scene(3, 2);
    for (const auto& [rop, formula] : rops) {
        scene.Check(rop, formula);
    }
}

// An 8 x 8 mask, asymmetric, as a 1-bit DIB: black where (x * 3 + y * 5) % 7 < 3.
bool MaskIsBlack(int x, int y) {
    // The mask differs from its mirror image across the diagonal: (5, 0) gives 15 % 7 = 1 and is
    // black, (0, 5) gives 25 % 7 = 4 and is white. Swapped axes would thus show up.
    return (x * 3 + y * 5) % 7 < 3 || (x == 7 && y == 0);
}

HBRUSH MaskBrush(HDC dc) {
    std::uint8_t bits[32] = {};
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            if (!MaskIsBlack(x, y)) {
                // A set bit is white. Rows take 4 bytes each and are stored bottom row first, with
                // the leftmost pixel in the highest bit. The white pixel (1, 0) sets 0x40 in
                // bits[28].
                bits[4 * (7 - y)] |= static_cast<std::uint8_t>(0x80 >> x);
            }
        }
    }
    HBITMAP mask = MakeMaskBitmap(dc, bits);
    HBRUSH brush = CreatePatternBrush(mask);
    DeleteObject(mask);
    return brush;
}

// The dissolve's paint, started away from the origin and from another place
// of the source: the mask still tiles from the destination's (0, 0).
TEST(BitBlt, PatternTilesFromTheDestinationOrigin) {
    constexpr int kWidth = 21;
    constexpr int kHeight = 13;
    constexpr std::uint32_t kVisible = 0x135724;
    std::vector<std::uint32_t> screen(kWidth * kHeight, kVisible);
    HDC dc = CreateSurfaceDC({screen.data(), kWidth, kHeight, kWidth});
    MemoryCanvas target(kWidth, kHeight);
    for (int i = 0; i < kWidth * kHeight; ++i) {
        // The factor is odd, so no two of these pixels share a 24-bit value and a read from the
        // wrong place cannot pass unnoticed.
        target.view().pixels[i] = (static_cast<std::uint32_t>(i) * 0x010203) & 0xFFFFFF;
    }
    HBRUSH brush = MaskBrush(dc);
    HGDIOBJ old = SelectObject(dc, brush);
    // The area fits into both surfaces, ending at column 18 and row 11 of the screen and at column
    // 16 and row 13 of the source, so clipping plays no part here.
    ASSERT_EQ(BitBlt(dc, 3, 2, 15, 9, target.dc(), 1, 4, SPDSxax), TRUE);
    SelectObject(dc, old);
    EXPECT_EQ(DeleteObject(brush), TRUE);
    DeleteDC(dc);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool inside = x >= 3 && x < 18 && y >= 2 && y < 11;
            // The mask is looked up by screen position, not by distance from the blit's corner. At
            // (4, 2) it gives 22 % 7 = 1, black, so the pixel comes from (2, 4) of the target;
            // counted from the corner (3, 2) it would be mask pixel (1, 0), which is white.
            const bool dissolved = inside && MaskIsBlack(x % 8, y % 8);
            const std::uint32_t expected =
                dissolved ? target.view().pixels[(y - 2 + 4) * kWidth + (x - 3 + 1)] : kVisible;
            ASSERT_EQ(screen[y * kWidth + x], expected) << x << "," << y;
        }
    }
}

TEST(BitBlt, OddSizedPatternTilesFromTheDestinationOrigin) {
    const std::vector<std::uint32_t> pattern = {0x000001, 0x000002, 0x000003,
                                                0x000004, 0x000005, 0x000006};
    constexpr int kWidth = 11;
    constexpr int kHeight = 7;
    std::vector<std::uint32_t> screen(kWidth * kHeight, 0xABCDEF);
    HDC dc = CreateSurfaceDC({screen.data(), kWidth, kHeight, kWidth});
    HBRUSH brush = MakeBrush(3, 2, pattern);
    HGDIOBJ old = SelectObject(dc, brush);
    // PATCOPY reads no source, so null is accepted in its place.
    ASSERT_EQ(BitBlt(dc, 3, 2, 5, 4, nullptr, 0, 0, PATCOPY), TRUE);
    SelectObject(dc, old);
    DeleteObject(brush);
    DeleteDC(dc);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool inside = x >= 3 && x < 8 && y >= 2 && y < 6;
            // At (4, 3) the expected value is pattern[1 * 3 + 1], which is 5.
            ASSERT_EQ(screen[y * kWidth + x], inside ? pattern[(y % 2) * 3 + x % 3] : 0xABCDEFu)
                << x << "," << y;
        }
    }
}

// One blit: its place and size on the destination, then the source position that lands on (x, y).
// The name becomes part of the test's name.
struct ClipCase {
    const char* name;
    int x, y, width, height, sx, sy;
};

class BitBltClip : public ::testing::TestWithParam<ClipCase> {};

// A 7 x 5 destination and a 6 x 4 source; what the blit changes and the
// rectangle it reports are checked against a pixel-by-pixel reading of the
// rules.
TEST_P(BitBltClip, CopiesOnlyWhereBothSurfacesReach) {
    constexpr int kDstWidth = 7, kDstHeight = 5, kSrcWidth = 6, kSrcHeight = 4;
    constexpr std::uint32_t kUntouched = 0x777777;
    const ClipCase c = GetParam();
    MemoryCanvas source(kSrcWidth, kSrcHeight);
    for (int i = 0; i < kSrcWidth * kSrcHeight; ++i) {
        // Every source pixel has its own value, and none equals kUntouched, so a copied pixel also
        // tells where it came from.
        source.view().pixels[i] = 0x100000u + static_cast<std::uint32_t>(i);
    }
    std::vector<std::uint32_t> screen(kDstWidth * kDstHeight, kUntouched);
    std::optional<Rect> reported;
    HDC dc =
        CreateSurfaceDC({screen.data(), kDstWidth, kDstHeight, kDstWidth}, [&reported](Rect r) {
            // The callback may run once at most; a second report within the same blit fails here.
            EXPECT_FALSE(reported) << "one report per call";
            reported = r;
        });
    // Clipping is not an error: the call returns TRUE even when nothing is left to copy.
    EXPECT_EQ(BitBlt(dc, c.x, c.y, c.width, c.height, source.dc(), c.sx, c.sy, SRCCOPY), TRUE);
    DeleteDC(dc);

    // Collects the box around the copied pixels, with right and bottom one past the last. If left
    // is still INT_MAX after the loops, no pixel was copied.
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (int y = 0; y < kDstHeight; ++y) {
        for (int x = 0; x < kDstWidth; ++x) {
            // The sums are done in long long because the extreme cases overflow an int: x -
            // INT_MIN does, and so does 2 + INT_MAX in HugeSize.
            const long long sx = static_cast<long long>(x) - c.x + c.sx;
            const long long sy = static_cast<long long>(y) - c.y + c.sy;
            const bool in_area = x >= c.x && x < static_cast<long long>(c.x) + c.width &&
                                 y >= c.y && y < static_cast<long long>(c.y) + c.height;
            const bool copied = in_area && sx >= 0 && sx < kSrcWidth && sy >= 0 && sy < kSrcHeight;
            const std::uint32_t expected =
                copied ? source.view().pixels[sy * kSrcWidth + sx] : kUntouched;
            ASSERT_EQ(screen[y * kDstWidth + x], expected) << x << "," << y;
            if (copied) {
                left = std::min(left, x), top = std::min(top, y);
                right = std::max(right, x + 1), bottom = std::max(bottom, y + 1);
            }
        }
    }
    // A blit that changes nothing must not report at all, not even an empty rectangle.
    if (left == INT_MAX) {
        EXPECT_FALSE(reported);
    } else {
        ASSERT_TRUE(reported);
        // The report must be the clipped rectangle, not the one asked for. In BothSides, source
        // column x + 3 and row y - 3 are read, which leaves columns 0 to 2 and rows 3 to 4: the
        // report is x 0, y 3, width 3, height 2.
        EXPECT_EQ(reported->x, left);
        EXPECT_EQ(reported->y, top);
        EXPECT_EQ(reported->width, right - left);
        EXPECT_EQ(reported->height, bottom - top);
    }
}

// A negative size copies nothing here and does not mirror. PastTheSource and PastTheDestination
// start exactly one column beyond the last, at 6 of 6 and 7 of 7. FarNegativeStart ends at INT_MIN
// + INT_MAX = -1, just short of the surface.
INSTANTIATE_TEST_SUITE_P(
    Cases, BitBltClip,
    ::testing::Values(
        ClipCase{"Inside", 1, 1, 3, 2, 2, 1}, ClipCase{"DestinationLeftTop", -2, -1, 5, 4, 0, 0},
        ClipCase{"DestinationRightBottom", 4, 3, 6, 6, 0, 0},
        ClipCase{"SourceLeftTop", 1, 1, 4, 3, -2, -1},
        ClipCase{"SourceRightBottom", 0, 0, 7, 5, 3, 2}, ClipCase{"BothSides", -1, 2, 9, 9, 2, -1},
        ClipCase{"WholeSurfaces", 0, 0, 7, 5, 0, 0},
        ClipCase{"HugeSize", 2, 1, INT_MAX, INT_MAX, 0, 0},
        ClipCase{"FarNegativeStart", INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MIN, INT_MIN},
        ClipCase{"PastTheSource", 0, 0, 3, 3, 6, 0},
        ClipCase{"PastTheDestination", 7, 0, 3, 3, 0, 0},
        ClipCase{"NegativeSize", 3, 3, -2, -2, 0, 0}, ClipCase{"ZeroSize", 3, 3, 0, 4, 0, 0}),
    [](const ::testing::TestParamInfo<ClipCase>& param) { return std::string(param.param.name); });

struct Shift {
    const char* name;
    int dx, dy;
};

class BitBltOverlap : public ::testing::TestWithParam<Shift> {};

// Source and destination in one bitmap, shifted every way: the result reads
// the source as it was before the blit.
TEST_P(BitBltOverlap, ReadsTheSourceAsBefore) {
    constexpr int kWidth = 9, kHeight = 7;
    const Shift shift = GetParam();
    MemoryCanvas canvas(kWidth, kHeight);
    for (int i = 0; i < kWidth * kHeight; ++i) {
        // The largest factor is 63, so no byte carries into the next (63 * 3 = 189) and all pixels
        // differ.
        canvas.view().pixels[i] = 0x030201u * static_cast<std::uint32_t>(i + 1);
    }
    const std::vector<std::uint32_t> before = PixelsOf(canvas.view());
    const int sx = 2, sy = 2;
    // SRCINVERT mixes source and destination, so a wrong read of either one shows. Every shift
    // keeps the 5 x 3 area inside the 9 x 7 bitmap. With the shift Right, a plain loop from left
    // to right would change column 3 first and then read it as the source of column 4.
    ASSERT_EQ(
        BitBlt(canvas.dc(), sx + shift.dx, sy + shift.dy, 5, 3, canvas.dc(), sx, sy, SRCINVERT),
        TRUE);
    const std::vector<std::uint32_t> after = PixelsOf(canvas.view());
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // The pixel that the blit moves to (x, y) came from (ox, oy). For InPlace the two are
            // the same, and the written area must turn to 0.
            const int ox = x - shift.dx, oy = y - shift.dy;
            const bool written = ox >= sx && ox < sx + 5 && oy >= sy && oy < sy + 3;
            const std::uint32_t expected = written
                                               ? before[oy * kWidth + ox] ^ before[y * kWidth + x]
                                               : before[y * kWidth + x];
            ASSERT_EQ(after[y * kWidth + x], expected) << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shifts, BitBltOverlap,
                         ::testing::Values(Shift{"Right", 1, 0}, Shift{"Left", -1, 0},
                                           Shift{"Down", 0, 1}, Shift{"Up", 0, -1},
                                           Shift{"DownRight", 2, 1}, Shift{"UpLeft", -2, -2},
                                           Shift{"InPlace", 0, 0}),
                         [](const ::testing::TestParamInfo<Shift>& param) {
                             return std::string(param.param.name);
                         });

TEST(BitBlt, NeedsASourceOnlyWhenTheRopReadsOne) {
    std::vector<std::uint32_t> screen(4 * 3, 0x123456);
    const std::vector<std::uint32_t> before = screen;
    HDC dc = CreateSurfaceDC({screen.data(), 4, 3, 4});
    // Both rops read the source, so without one the call must fail and leave the screen as it was.
    EXPECT_EQ(BitBlt(dc, 0, 0, 4, 3, nullptr, 0, 0, SRCCOPY), FALSE);
    EXPECT_EQ(BitBlt(dc, 0, 0, 4, 3, nullptr, 0, 0, SPDSxax), FALSE);
    EXPECT_EQ(screen, before);
    // A missing destination fails as well, even with a valid source.
    EXPECT_EQ(BitBlt(nullptr, 0, 0, 4, 3, dc, 0, 0, SRCCOPY), FALSE);
    // The pattern and destination rops ignore even an invalid source; a new
    // context's brush is white.
    EXPECT_EQ(
        BitBlt(dc, 0, 0, 2, 3, reinterpret_cast<HDC>(std::uintptr_t{0x4242}), 0, 0, DSTINVERT),
        TRUE);
    // Covers columns 2 and 3, while the inversion before it covered columns 0 and 1, so the two
    // results stand side by side in every row.
    EXPECT_EQ(BitBlt(dc, 2, 0, 2, 3, nullptr, 0, 0, PATCOPY), TRUE);
    DeleteDC(dc);
    // The inverted value also loses its top byte: 0x123456 becomes 0xEDCBA9.
    const std::uint32_t inverted = ~0x123456u & 0xFFFFFF;
    EXPECT_EQ(screen, (std::vector<std::uint32_t>{inverted, inverted, 0xFFFFFF, 0xFFFFFF, inverted,
                                                  inverted, 0xFFFFFF, 0xFFFFFF, inverted, inverted,
                                                  0xFFFFFF, 0xFFFFFF}));
}

TEST(BitBlt, FreshMemoryContextIsOneBlackPixel) {
    std::vector<std::uint32_t> screen(3 * 2, 0x123456);
    HDC dc = CreateSurfaceDC({screen.data(), 3, 2, 3});
    HDC memory = CreateMemoryDC();
    // No bitmap is selected into the memory context. The 3 x 2 blit is clipped to the single pixel
    // that the context has, still succeeds, and blackens only the screen's top-left pixel.
    EXPECT_EQ(BitBlt(dc, 0, 0, 3, 2, memory, 0, 0, SRCCOPY), TRUE);
    EXPECT_EQ(screen,
              (std::vector<std::uint32_t>{0, 0x123456, 0x123456, 0x123456, 0x123456, 0x123456}));
    DeleteDC(memory);
    DeleteDC(dc);
}

}  // namespace
}  // namespace raster::test
