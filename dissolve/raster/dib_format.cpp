/*
 * Turns DIB headers into checked layouts, and stored rows into XRGB pixels. DibLayoutOf refuses
 * what cannot be decoded and derives the row size and colour count; DecodeDib relies on that
 * layout, expands the colour table once and passes each row to the indexed or the direct decoder.
 * The buffers come as bare pointers, so the caller must see that they are as long as the layout
 * says.
 */
#include "dissolve/raster/dib_format.h"

#include <algorithm>
#include <vector>

namespace raster {
namespace {

bool IsSupportedBitCount(WORD bit_count) {
    return bit_count == 1 || bit_count == 4 || bit_count == 8 || bit_count == 24 || bit_count == 32;
}

std::uint32_t Xrgb(std::uint8_t blue, std::uint8_t green, std::uint8_t red) {
    return static_cast<std::uint32_t>(red) << 16 | static_cast<std::uint32_t>(green) << 8 | blue;
}

std::vector<std::uint32_t> ColourTable(const DibLayout& layout, const std::uint8_t* colours) {
    // Every index a pixel can hold has an entry; those past the table are black.
    std::vector<std::uint32_t> table(layout.bit_count <= 8 ? std::size_t{1} << layout.bit_count
                                                           : 0);
    // For a layout from DibLayoutOf, colour_count is at most 2^bit_count, so `i` stays inside the
    // table; it is 0 for 24 and 32 bits, where `colours` is not read.
    for (std::size_t i = 0; i < layout.colour_count; ++i) {
        const std::uint8_t* quad = colours + 4 * i;
        table[i] = Xrgb(quad[0], quad[1], quad[2]);
    }
    return table;
}

void DecodeIndexedRow(const std::uint8_t* row, int bit_count,
                      const std::vector<std::uint32_t>& table, std::uint32_t* out, int width) {
    // The built-in pictures are 8-bit: a byte a pixel, without the shifts.
    if (bit_count == 8) {
        for (int x = 0; x < width; ++x) out[x] = table[row[x]];
        return;
    }
    const int per_byte = 8 / bit_count;
    const unsigned index_mask = (1u << bit_count) - 1;
    // At 4 bits, pixel 0 has shift 4 (the high nibble) and pixel 1 shift 0. At 1 bit, pixel 10 is
    // in byte 1 with shift 7 - 2 = 5.
    for (int x = 0; x < width; ++x) {
        // The most significant bits of a byte are its leftmost pixel.
        const int shift = (per_byte - 1 - x % per_byte) * bit_count;
        out[x] = table[(row[x / per_byte] >> shift) & index_mask];
    }
}

void DecodeDirectRow(const std::uint8_t* row, int bytes_per_pixel, std::uint32_t* out, int width) {
    for (int x = 0; x < width; ++x) {
        const std::uint8_t* pixel = row + x * bytes_per_pixel;
        out[x] = Xrgb(pixel[0], pixel[1], pixel[2]);
    }
}

}  // namespace

bool IsAcceptedImageSize(std::int64_t width, std::int64_t height) {
    // The sides are checked first, so the product cannot overflow.
    return width >= 1 && height >= 1 && width <= kMaxDibSide && height <= kMaxDibSide &&
           width * height <= kMaxDibPixels;
}

std::optional<DibLayout> DibLayoutOf(const BITMAPINFOHEADER& header) {
    // Widened before negating: the lowest 32-bit value has no positive counterpart in 32 bits.
    // Here it becomes 2147483648 and fails the size check.
    const std::int64_t height =
        header.biHeight < 0 ? -std::int64_t{header.biHeight} : header.biHeight;
    if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biPlanes != 1 ||
        header.biCompression != BI_RGB || !IsSupportedBitCount(header.biBitCount) ||
        !IsAcceptedImageSize(header.biWidth, height)) {
        return std::nullopt;
    }
    DibLayout layout;
    layout.width = header.biWidth;
    layout.height = static_cast<int>(height);
    layout.top_down = header.biHeight < 0;
    layout.bit_count = header.biBitCount;
    // Rounds up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, so 151 / 32 = 4 words, or
    // 16 bytes.
    layout.row_bytes = (static_cast<std::size_t>(layout.width) * layout.bit_count + 31) / 32 * 4;
    if (layout.bit_count <= 8) {
        const std::size_t addressable = std::size_t{1} << layout.bit_count;
        layout.colour_count = header.biClrUsed == 0 || header.biClrUsed > addressable
                                  ? addressable
                                  : header.biClrUsed;
    }
    return layout;
}

void DecodeDib(const DibLayout& layout, const std::uint8_t* colours, const std::uint8_t* bits,
               PixelView out) {
    const std::vector<std::uint32_t> table = ColourTable(layout, colours);
    const int width = std::min(layout.width, out.width);
    const int height = std::min(layout.height, out.height);
    for (int y = 0; y < height; ++y) {
        // In a bottom-up image of height 3, output row 0 comes from stored row 2. The full layout
        // height counts here, not the cut one.
        const int stored_row = layout.top_down ? y : layout.height - 1 - y;
        const std::uint8_t* row = bits + static_cast<std::size_t>(stored_row) * layout.row_bytes;
        std::uint32_t* out_row = out.pixels + static_cast<std::ptrdiff_t>(y) * out.stride;
        if (layout.bit_count <= 8) {
            DecodeIndexedRow(row, layout.bit_count, table, out_row, width);
        } else {
            DecodeDirectRow(row, layout.bit_count / 8, out_row, width);
        }
    }
}

}  // namespace raster
