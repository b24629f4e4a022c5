/*
 * Turns a step number into a pattern brush: the step gives a count, that many leading entries of
 * the pixel order clear bits in an all-white mask, and the mask becomes a bitmap and then a brush.
 * Nothing is kept between calls, so steps can be drawn in any order.
 */
#include "dissolve/dissolve_mask.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

constexpr int kRowBytes = 4;
constexpr BYTE kWhiteRow = 0xFF;

MaskBitmapInfo MaskInfo() {
    MaskBitmapInfo info{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = 8;
    info.header.biHeight = 8;
    info.header.biPlanes = 1;
    info.header.biBitCount = 1;
    info.header.biCompression = BI_RGB;
    info.colors[0] = RGBQUAD{0, 0, 0, 0};
    info.colors[1] = RGBQUAD{255, 255, 255, 0};
    return info;
}

void ClearPixel(std::array<BYTE, 32>& bits, std::int16_t pixel) {
    // Must precede the arithmetic: pixel 0 would shift by -1, and 65 would index past the array.
    if (pixel < 1 || pixel > kPixelOrderLength) return;
    // Pixel 10 gives byte 4, the start of stored row 1, and bit value 2.
    const int index = (pixel - 1) / 8 * kRowBytes;
    const int bit = 1 << ((pixel - 1) % 8);
    bits[static_cast<std::size_t>(index)] &= static_cast<BYTE>(~bit);
}

}  // namespace

std::int16_t StepPixelCount(std::int16_t step) {
    // Single precision with the quotient formed first; no product lies
    // within 0.02 of a half, and halves would round to even.
    const float per_step = 64.0f / 25.0f;
    // Step 1 gives 2.56, rounded to 3; step 25 gives 64.
    return static_cast<std::int16_t>(std::nearbyint(static_cast<float>(step) * per_step));
}

DissolveMask BuildDissolveMask(const PixelOrderList& order, std::int16_t step) {
    DissolveMask mask{MaskInfo(), {}};
    for (std::size_t row = 0; row < 8; ++row) mask.MaskBits[row * kRowBytes] = kWhiteRow;
    const int count = std::clamp<int>(StepPixelCount(step), 0, kPixelOrderLength);
    // Entries are read from index 1; slot 0 is not used.
    for (int i = 1; i <= count; ++i) ClearPixel(mask.MaskBits, order[static_cast<std::size_t>(i)]);
    return mask;
}

void MakeDissolveBrush(HDC window_dc, const PixelOrderList& order, const std::int16_t& step,
                       HBRUSH& brush) {
    brush = nullptr;
    const DissolveMask mask = BuildDissolveMask(order, step);
    const auto* info = reinterpret_cast<const BITMAPINFO*>(&mask.info);
    HBITMAP bitmap = CreateDIBitmap(window_dc, &mask.info.header, CBM_INIT, mask.MaskBits.data(),
                                    info, DIB_RGB_COLORS);
    brush = CreatePatternBrush(bitmap);
    // The pattern brush keeps its own copy of the bitmap.
    DeleteObject(bitmap);
}
