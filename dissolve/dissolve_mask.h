// The 8 x 8 two-colour mask of one dissolve step, and its pattern brush.
//
// At step n the first StepPixelCount(n) pixels of the pixel order are black,
// all others white. Painted through the brush, black shows the target
// picture and white keeps what is shown; the brush tiles, so every 8 x 8
// block of the picture dissolves in the same order at the same time.
//
// The mask is a 1-bit bottom-up DIB: stored row r holds image row 7 - r in
// its first byte, most significant bit leftmost, padded to 4 bytes. Pixel
// number p (1 to 64) is bit 2^((p - 1) mod 8) of stored row (p - 1) div 8:
// p = 1 is the rightmost pixel of the bottom row, p = 64 the leftmost of the
// top row. Pixel numbers outside 1 to 64 dissolve nothing.
#pragma once

#include <array>
#include <cstdint>

#include "dissolve/pixel_order.h"
#include "dissolve/raster/gdi.h"

inline constexpr std::int16_t kLastDissolveStep = 25;

// The number of dissolved pixels at `step` (0 to 25): the 64 pixels spread
// evenly over the 25 steps.
std::int16_t StepPixelCount(std::int16_t step);

// A header directly followed by its two-entry colour table: black, white.
struct MaskBitmapInfo {
    BITMAPINFOHEADER header;
    RGBQUAD colors[2];
};

struct DissolveMask {
    MaskBitmapInfo info;
    std::array<BYTE, 32> MaskBits;
};

// The mask of `step` for `order`, built from scratch.
DissolveMask BuildDissolveMask(const PixelOrderList& order, std::int16_t step);

// Sets `brush` to 0, then to a new pattern brush of the mask of `step`, made
// in the format of `window_dc`. The caller deletes the brush after painting.
// GDI results are passed on untested: a failed call leaves a null brush.
void MakeDissolveBrush(HDC window_dc, const PixelOrderList& order, const std::int16_t& step,
                       HBRUSH& brush);
