// What the desktop build's own layers need of the software raster layer
// beyond the five GDI calls: contexts over pixel memory, device bitmaps whose
// pixels can be read, and the bitmaps of stored BMP files.
//
// All pixels are 32-bit XRGB (0x00RRGGBB); strides count pixels, not bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "dissolve/raster/gdi.h"

namespace raster {

struct Rect {
    int x;
    int y;
    int width;
    int height;

    bool operator==(const Rect&) const = default;
};

// Pixel memory owned elsewhere: width x height pixels, row y at pixels + y * stride.
struct PixelView {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
};

// A context whose origin is view.pixels and whose drawing is clipped to the
// view: a window's client area, or the inner area of a picture within it.
// After every call that draws, on_change gets the changed rectangle in the
// context's coordinates (no call when the drawing was clipped to nothing);
// it must not delete its own context. The memory must outlive the context.
// Null for a view with a negative size, a stride below the width, or no
// pixels for a non-empty size.
HDC CreateSurfaceDC(PixelView view, std::function<void(Rect)> on_change = {});

// A surface context as above whose memory `make_view` makes when the context
// is first drawn on or read from, not before: a context that may never be
// drawn on costs no memory. The view it returns must be one the function
// above accepts.
HDC CreateDeferredSurfaceDC(std::function<PixelView()> make_view,
                            std::function<void(Rect)> on_change = {});

// A context that draws into the bitmap selected into it (the black 1 x 1
// stock bitmap at first).
HDC CreateMemoryDC();

// Frees a context made by either function above; its selected objects stay,
// no longer selected, so they can be deleted.
BOOL DeleteDC(HDC dc);

// A 32-bit device bitmap filled with `color` (its top byte cleared); null
// for a size that CreateDIBitmap would refuse.
HBITMAP CreateDeviceBitmap(int width, int height, std::uint32_t color);

// The pixels of a device bitmap, valid until it is deleted; an empty view for
// an invalid handle.
PixelView BitmapPixels(HBITMAP bitmap);

// A device bitmap made through CreateDIBitmap from the bytes of a BMP file
// (BITMAPFILEHEADER, then a DIB). Null when the bytes are not a BMP file
// this layer can read; never reads outside `file`.
HBITMAP LoadBmpFile(HDC dc, std::span<const std::uint8_t> file);

// Decodes a BMP file that LoadBmpFile reads straight into `target`, its top
// left at the target's, cut to the target's size; what the image does not
// cover is left as it is. False, with `target` untouched, for bytes that
// LoadBmpFile refuses.
bool DrawBmpFile(PixelView target, std::span<const std::uint8_t> file);

}  // namespace raster
