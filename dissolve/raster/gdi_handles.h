// Owning handles for the raster layer's contexts and bitmaps.
#pragma once

#include <memory>

#include "dissolve/raster/gdi.h"
#include "dissolve/raster/raster_surface.h"

namespace raster {

struct DcDeleter {
    void operator()(HDC dc) const { DeleteDC(dc); }
};
using UniqueDc = std::unique_ptr<HDC__, DcDeleter>;

struct BitmapDeleter {
    void operator()(HBITMAP bitmap) const { DeleteObject(bitmap); }
};
using UniqueBitmap = std::unique_ptr<HBITMAP__, BitmapDeleter>;

}  // namespace raster
