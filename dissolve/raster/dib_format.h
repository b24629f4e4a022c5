// Reading device-independent bitmaps: which headers this layer accepts and
// how their bits become 32-bit XRGB pixels (format rules in gdi.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "dissolve/raster/gdi.h"
#include "dissolve/raster/raster_surface.h"

namespace raster {

// Bounds on accepted images, far above anything the programs draw, so that a
// corrupt header cannot ask for gigabytes.
inline constexpr int kMaxDibSide = 32767;
inline constexpr std::int64_t kMaxDibPixels = std::int64_t{1} << 26;

// Whether an image of width x height pixels is within the bounds above.
bool IsAcceptedImageSize(std::int64_t width, std::int64_t height);

struct DibLayout {
    int width = 0;
    int height = 0;                // always positive
    bool top_down = false;         // biHeight was negative
    int bit_count = 0;             // 1, 4, 8, 24 or 32
    std::size_t row_bytes = 0;     // one stored row, padded to 32 bits
    std::size_t colour_count = 0;  // colour table entries the pixels address

    std::size_t bits_bytes() const { return row_bytes * static_cast<std::size_t>(height); }
};

// The layout of a header this layer can decode: biSize at least 40, one
// plane, BI_RGB, 1, 4, 8, 24 or 32 bits, a width and height from 1 to
// kMaxDibSide with at most kMaxDibPixels pixels. Empty otherwise.
std::optional<DibLayout> DibLayoutOf(const BITMAPINFOHEADER& header);

// Decodes `bits` (layout.bits_bytes() bytes) through `colours` (the
// layout.colour_count RGBQUADs of the colour table, as bytes) into `out`,
// top left to top left, cut to the smaller of the two sizes. Indices past the
// table are black.
void DecodeDib(const DibLayout& layout, const std::uint8_t* colours, const std::uint8_t* bits,
               PixelView out);

}  // namespace raster
