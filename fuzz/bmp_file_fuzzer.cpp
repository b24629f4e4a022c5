// Feeds arbitrary bytes to LoadBmpFile and DrawBmpFile. Whatever LoadBmpFile
// accepts must be a sound bitmap: the size it claims, XRGB pixels with the
// top byte clear, and usable as a pattern brush. DrawBmpFile must accept the
// same files and draw the bitmap's top left into an image of another size.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "dissolve/raster/gdi.h"
#include "dissolve/raster/raster_surface.h"

namespace {

constexpr DWORD PATCOPY = 0x00F00021;
constexpr std::uint32_t kUntouched = 0xABCDEF;

void CheckBitmap(HBITMAP bitmap) {
    const raster::PixelView view = raster::BitmapPixels(bitmap);
    if (view.pixels == nullptr || view.width < 1 || view.height < 1) {
        __builtin_trap();
    }
    for (int y = 0; y < view.height; ++y) {
        for (int x = 0; x < view.width; ++x) {
            if ((view.pixels[static_cast<std::ptrdiff_t>(y) * view.stride + x] >> 24) != 0) {
                __builtin_trap();
            }
        }
    }
    std::vector<std::uint32_t> canvas(9 * 7);
    HDC dc = raster::CreateSurfaceDC({canvas.data(), 9, 7, 9});
    HBRUSH brush = CreatePatternBrush(bitmap);
    HGDIOBJ old = SelectObject(dc, brush);
    BitBlt(dc, 1, 2, 8, 5, nullptr, 0, 0, PATCOPY);
    SelectObject(dc, old);
    DeleteObject(brush);
    raster::DeleteDC(dc);
}

// The bitmap's pixels within a 7 x 5 image, the rest of it as it was.
void CheckDrawn(HBITMAP bitmap, const std::vector<std::uint32_t>& drawn) {
    const raster::PixelView view = raster::BitmapPixels(bitmap);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            const std::uint32_t expected =
                x < view.width && y < view.height
                    ? view.pixels[static_cast<std::ptrdiff_t>(y) * view.stride + x]
                    : kUntouched;
            if (drawn[static_cast<std::size_t>(y) * 7 + x] != expected) {
                __builtin_trap();
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static HDC dc = raster::CreateMemoryDC();
    HBITMAP bitmap = raster::LoadBmpFile(dc, {data, size});
    std::vector<std::uint32_t> drawn(7 * 5, kUntouched);
    if (raster::DrawBmpFile({drawn.data(), 7, 5, 7}, {data, size}) != (bitmap != nullptr)) {
        __builtin_trap();
    }
    if (bitmap != nullptr) {
        CheckBitmap(bitmap);
        CheckDrawn(bitmap, drawn);
        if (DeleteObject(bitmap) != TRUE) {
            __builtin_trap();
        }
    }
    return 0;
}
