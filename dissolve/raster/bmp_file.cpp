// BMP files: a 14-byte BITMAPFILEHEADER ("BM", file size, two reserved
// words, bfOffBits: where the bits start), then a DIB header, its colour
// table and, at bfOffBits, the bits. All fields are little-endian. Every
// size and offset is checked against the file before anything is read; the
// file size the header claims is not trusted.
#include <array>
#include <cstring>
#include <new>
#include <optional>

#include "dissolve/raster/dib_format.h"
#include "dissolve/raster/raster_surface.h"

namespace raster {
namespace {

constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::size_t kInfoHeaderBytes = sizeof(BITMAPINFOHEADER);

std::uint16_t ReadU16(const std::uint8_t* at) {
    return static_cast<std::uint16_t>(at[0] | at[1] << 8);
}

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

// A BMP file checked against its own size: the layout of its DIB, its
// colour table and its bits, all within the file.
struct BmpParts {
    BITMAPINFOHEADER header;  // with biSize 40, whatever the file's header
    DibLayout layout;
    const std::uint8_t* colours;
    std::size_t colours_bytes;
    const std::uint8_t* bits;
};

std::optional<BmpParts> ReadBmpParts(std::span<const std::uint8_t> file) {
    if (file.size() < kFileHeaderBytes + kInfoHeaderBytes || file[0] != 'B' || file[1] != 'M') {
        return std::nullopt;
    }
    const std::uint32_t bits_offset = ReadU32(&file[10]);
    const std::uint32_t header_size = ReadU32(&file[kFileHeaderBytes]);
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
    if (colours_bytes > file.size() - colours_offset ||
        bits_offset < colours_offset + colours_bytes || bits_offset > file.size() ||
        layout->BitsBytes() > file.size() - bits_offset) {
        return std::nullopt;
    }
    header.biSize = kInfoHeaderBytes;
    return BmpParts{header, *layout, file.data() + colours_offset, colours_bytes,
                    file.data() + bits_offset};
}

}  // namespace

HBITMAP LoadBmpFile(HDC dc, std::span<const std::uint8_t> file) {
    const auto parts = ReadBmpParts(file);
    if (!parts) {
        return nullptr;
    }
    // An aligned BITMAPINFO with the colour table right behind the header,
    // however long the file's header is.
    alignas(BITMAPINFO) std::array<std::uint8_t, kInfoHeaderBytes + 256 * sizeof(RGBQUAD)>
        storage{};
    std::memcpy(storage.data(), &parts->header, kInfoHeaderBytes);
    if (parts->colours_bytes > 0) {
        std::memcpy(storage.data() + kInfoHeaderBytes, parts->colours, parts->colours_bytes);
    }
    const auto* info = std::launder(reinterpret_cast<const BITMAPINFO*>(storage.data()));
    return CreateDIBitmap(dc, &info->bmiHeader, CBM_INIT, parts->bits, info, DIB_RGB_COLORS);
}

bool DrawBmpFile(PixelView target, std::span<const std::uint8_t> file) {
    const auto parts = ReadBmpParts(file);
    if (!parts) {
        return false;
    }
    DecodeDib(parts->layout, parts->colours, parts->bits, target);
    return true;
}

}  // namespace raster
