/*
 * Turns a rendered FreeType bitmap into an ink mask of one entry a pixel, unpacking monochrome
 * bits and thresholding other modes as one byte a pixel.
 */
#include "dissolve/text/sized_face.h"

namespace text {

widgets::Ink InkOf(const FT_Bitmap& bitmap) {
    widgets::Ink ink{static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows), {}};
    ink.mask.resize(static_cast<std::size_t>(ink.width) * ink.height);
    for (int y = 0; y < ink.height; ++y) {
        // Rows are stepped by pitch, since they may be padded beyond their pixels.
        const unsigned char* row = bitmap.buffer + y * bitmap.pitch;
        for (int x = 0; x < ink.width; ++x) {
            // The leftmost pixel is the top bit: x = 10 reads bit 5 of byte 1.
            const bool on = bitmap.pixel_mode == FT_PIXEL_MODE_MONO
                                ? (row[x / 8] >> (7 - x % 8)) & 1
                                : row[x] >= 128;
            ink.mask[static_cast<std::size_t>(y) * ink.width + x] = on;
        }
    }
    return ink;
}

}  // namespace text
