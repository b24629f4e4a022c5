/*
 * Checks that one dissolve step copies the target picture into the shown one only where the step's
 * mask is black. Every pixel has its own value, so a pixel that was copied from the wrong place,
 * or should have stayed, shows up. The expected picture is worked out from the mask of
 * BuildDissolveMask, with the same order and step.
 */
#include "dissolve/dissolve_paint.h"

#include <gtest/gtest.h>

#include "dissolve/dissolve_mask.h"
#include "dissolve/raster/raster_surface.h"

namespace {

// Both sides are larger than 8, so the mask has to repeat across and down.
constexpr int kWidth = 11;
constexpr int kHeight = 9;

// A memory context holding a bitmap whose every pixel differs.
struct Area {
    explicit Area(std::uint32_t seed)
        : dc(raster::CreateMemoryDC()), bitmap(raster::CreateDeviceBitmap(kWidth, kHeight, 0)) {
        SelectObject(dc, bitmap);
        const raster::PixelView view = raster::BitmapPixels(bitmap);
        for (int y = 0; y < kHeight; ++y) {
            // x stays below 256, so no two pixels share a value: 2,1 with seed 0x100000 holds
            // 0x100102.
            for (int x = 0; x < kWidth; ++x) view.pixels[y * view.stride + x] = seed + y * 256 + x;
        }
    }
    ~Area() {
        // The context goes first, since the bitmap is still selected into it.
        raster::DeleteDC(dc);
        DeleteObject(bitmap);
    }
    std::uint32_t at(int x, int y) const {
        const raster::PixelView view = raster::BitmapPixels(bitmap);
        return view.pixels[y * view.stride + x];
    }
    HDC dc;
    HBITMAP bitmap;
};

// Copies the target where the step's mask is black, within the given size
// only, and leaves the context with the brush it had.
TEST(PaintDissolveStep, CopiesTheTargetThroughTheStepsMask) {
    PixelOrderList order{};
    for (int i = 1; i <= 64; ++i) order[i] = static_cast<std::int16_t>((i * 23) % 64 + 1);
    const std::int16_t step = 12;
    const DissolveMask mask = BuildDissolveMask(order, step);
    Area shown(0x100000), target(0x200000), format(0);
    HBRUSH probe = CreatePatternBrush(target.bitmap);
    // SelectObject returns the object it replaces, which is how the test learns the current brush;
    // the next call puts it back.
    HGDIOBJ brush_before = SelectObject(shown.dc, probe);
    SelectObject(shown.dc, brush_before);

    HBRUSH brush_handle = nullptr;
    // One column and two rows less than the bitmaps, so that painting past the given size is
    // noticed.
    PaintDissolveStep({format.dc, shown.dc, target.dc, kWidth - 1, kHeight - 2}, order, step,
                      brush_handle);

    EXPECT_EQ(brush_handle, nullptr);
    EXPECT_EQ(SelectObject(shown.dc, probe), brush_before);
    SelectObject(shown.dc, brush_before);
    DeleteObject(probe);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const int stored_row = 7 - y % 8;  // the mask is stored bottom-up
            const bool black = (mask.MaskBits[stored_row * 4] & (0x80 >> (x % 8))) == 0;
            const bool painted = x < kWidth - 1 && y < kHeight - 2;
            // At 0,0 this is 0x200000 if the mask is black there and 0x100000 if not.
            const std::uint32_t expected = painted && black ? target.at(x, y) : 0x100000 + y * 256 + x;
            EXPECT_EQ(shown.at(x, y), expected) << x << "," << y;
        }
    }
}

}  // namespace
