// Small helpers the raster tests share.
#pragma once

#include <cstdint>
#include <vector>

#include "dissolve/raster/raster_surface.h"

namespace raster::test {

// The pixels of a view, top row first, without the stride's padding.
inline std::vector<std::uint32_t> PixelsOf(PixelView view) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < view.height; ++y) {
        pixels.insert(pixels.end(), view.pixels + y * view.stride,
                      view.pixels + y * view.stride + view.width);
    }
    return pixels;
}

// A memory context with a fresh bitmap selected; frees both when it ends.
class MemoryCanvas {
public:
    MemoryCanvas(int width, int height, std::uint32_t color = 0)
        : dc_(CreateMemoryDC()), bitmap_(CreateDeviceBitmap(width, height, color)) {
        stock_ = SelectObject(dc_, bitmap_);
    }
    ~MemoryCanvas() {
        SelectObject(dc_, stock_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    MemoryCanvas(const MemoryCanvas&) = delete;
    MemoryCanvas& operator=(const MemoryCanvas&) = delete;

    HDC dc() const { return dc_; }
    HBITMAP bitmap() const { return bitmap_; }
    PixelView view() const { return BitmapPixels(bitmap_); }

private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ stock_;
};

}  // namespace raster::test
