/*
 * Checks the bytes of a BMP file and returns its header, its layout and pointers to the colour
 * table and pixel bits, or nothing when a size or offset does not fit. The pointers reach into the
 * caller's bytes, which must outlive the result.
 */
#include "dissolve/raster/bmp_parts.h"

namespace raster {
namespace {

constexpr std::size_t kFileHeaderBytes = 14;

std::uint16_t ReadU16(const std::uint8_t* at) {
    return static_cast<std::uint16_t>(at[0] | at[1] << 8);
}

// Each byte is widened before its shift, because a top byte of 0x80 or more shifted by 24 would
// not fit an int.
std::uint32_t ReadU32(const std::uint8_t* at) {
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

// The first 40 bytes of a DIB header, whatever its version.
BITMAPINFOHEADER ReadInfoHeader(const std::uint8_t* at) {
    BITMAPINFOHEADER header{};
    header.biSize = ReadU32(at);
    header.biWidth = static_cast<LONG>(ReadU32(at + 4));
    header.biHeight = static_cast<LONG>(ReadU32(at + 8));
    header.biPlanes = ReadU16(at + 12);
    header.biBitCount = ReadU16(at + 14);
    header.biCompression = ReadU32(at + 16);
    header.biSizeImage = ReadU32(at + 20);
    header.biXPelsPerMeter = static_cast<LONG>(ReadU32(at + 24));
    header.biYPelsPerMeter = static_cast<LONG>(ReadU32(at + 28));
    header.biClrUsed = ReadU32(at + 32);
    header.biClrImportant = ReadU32(at + 36);
    return header;
}

}  // namespace

std::optional<BmpParts> ReadBmpParts(std::span<const std::uint8_t> file) {
    if (file.size() < kFileHeaderBytes + kInfoHeaderBytes || file[0] != 'B' || file[1] != 'M') {
        return std::nullopt;
    }
    const std::uint32_t bits_offset = ReadU32(&file[10]);
    const std::uint32_t header_size = ReadU32(&file[kFileHeaderBytes]);
    // The size test above keeps this subtraction from wrapping below zero.
    if (header_size < kInfoHeaderBytes || header_size > file.size() - kFileHeaderBytes) {
        return std::nullopt;
    }
    BITMAPINFOHEADER header = ReadInfoHeader(&file[kFileHeaderBytes]);
    const auto layout = DibLayoutOf(header);
    if (!layout) {
        return std::nullopt;
    }
    const std::size_t colours_offset = kFileHeaderBytes + header_size;
    const std::size_t colours_bytes = layout->colour_count * sizeof(RGBQUAD);
    // The order matters: bits_offset is held against the file size before the remainder is formed.
    // For a 100-byte file and an offset of 120, the unsigned difference would wrap to a huge
    // number and the last test would pass.
    if (colours_bytes > file.size() - colours_offset ||
        bits_offset < colours_offset + colours_bytes || bits_offset > file.size() ||
        layout->bits_bytes() > file.size() - bits_offset) {
        return std::nullopt;
    }
    // The copy holds only the leading fields of a longer header, so its size is set to match;
    // colours_offset still uses the length given in the file.
    header.biSize = kInfoHeaderBytes;
    return BmpParts{header,
                    *layout,
                    file.data() + kFileHeaderBytes,
                    file.data() + colours_offset,
                    colours_bytes,
                    file.data() + bits_offset};
}

}  // namespace raster
