/*
 * Builds small test images together with the pixels a correct decoder must return. MakeDibFixture
 * writes the header and colour table, then walks the image from the top left, packing each pixel
 * into its stored row and appending its colour to `expected` in the same step. BmpFileOf wraps a
 * finished fixture in a file header without changing its bits. MakeMaskBitmap stands apart and
 * passes the caller's mask bits to CreateDIBitmap under a fixed header.
 */
#include "tests/raster/dib_fixture.h"

#include <cstring>

namespace raster::test {
namespace {

constexpr std::uint8_t kPadding = 0xEE;
constexpr std::uint8_t kReserved = 0x5A;
constexpr std::uint8_t kUnusedX = 0xC3;

// Pixel `id` = y * 5 + x; for 1 bit an irregular pattern, for 4 and 8 bits
// distinct indices spread over the whole table.
unsigned IndexOf(int id, int bit_count) {
    static constexpr unsigned kOneBit[15] = {1, 1, 0, 1, 0, 0, 0, 1, 0, 0, 1, 1, 1, 0, 1};
    switch (bit_count) {
        case 1:
            return kOneBit[id];
        case 4:
            // The factors 7 and 37 are odd and so share no divisor with 16 or 256, which keeps the
            // 15 indices distinct: ids 0, 1, 2 give 3, 10, 1 here.
            return static_cast<unsigned>(id * 7 + 3) % 16;
        default:
            return static_cast<unsigned>(id * 37 + 11) % 256;
    }
}

// Each channel follows its own formula, so swapped channels show: ColourOf(1) is 0x4E5FFE. Blue is
// 255 - i, which keeps all colours for i below 256 distinct.
std::uint32_t ColourOf(unsigned i) {
    return ((i * 73 + 5) & 0xFF) << 16 | ((i * 151 + 200) & 0xFF) << 8 | ((255 - i) & 0xFF);
}

// Packs from the high bits down: at 4 bits, x = 1 gives shift 0 in byte 0 and x = 2 gives shift 4
// in byte 1. The old bits must be cleared first because the row is prefilled with junk. An index
// must fit in bit_count bits or it would spill into its neighbour.
void PutIndex(std::uint8_t* row, int x, int bit_count, unsigned index) {
    const int bit = x * bit_count;
    const int shift = 8 - bit_count - bit % 8;
    std::uint8_t& byte = row[bit / 8];
    const unsigned mask = ((1u << bit_count) - 1) << shift;
    byte = static_cast<std::uint8_t>((byte & ~mask) | (index << shift));
}

void PutColour(std::uint8_t* row, int x, int bit_count, std::uint32_t colour) {
    std::uint8_t* pixel = row + x * (bit_count / 8);
    pixel[0] = static_cast<std::uint8_t>(colour);
    pixel[1] = static_cast<std::uint8_t>(colour >> 8);
    pixel[2] = static_cast<std::uint8_t>(colour >> 16);
    if (bit_count == 32) {
        pixel[3] = kUnusedX;
    }
}

}  // namespace

DibFixture MakeDibFixture(DibCase format) {
    const int bits = format.bit_count;
    const bool indexed = bits <= 8;
    const unsigned entries =
        indexed ? (format.colours_used != 0 ? format.colours_used : 1u << bits) : 0;

    BITMAPINFOHEADER header{};
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = kFixtureWidth;
    header.biHeight = format.top_down ? -kFixtureHeight : kFixtureHeight;
    header.biPlanes = 1;
    header.biBitCount = format.bit_count;
    header.biCompression = BI_RGB;
    header.biClrUsed = format.colours_used;

    DibFixture fixture;
    // Whole 32-bit words give the header its alignment; a full 8-bit table makes (40 + 1024) / 4 =
    // 266 of them.
    fixture.info_storage.assign((sizeof header + entries * sizeof(RGBQUAD)) / 4, 0);
    auto* info_bytes = reinterpret_cast<std::uint8_t*>(fixture.info_storage.data());
    std::memcpy(info_bytes, &header, sizeof header);
    for (unsigned i = 0; i < entries; ++i) {
        const std::uint32_t colour = ColourOf(i);
        const RGBQUAD quad{static_cast<BYTE>(colour), static_cast<BYTE>(colour >> 8),
                           static_cast<BYTE>(colour >> 16), kReserved};
        std::memcpy(info_bytes + sizeof header + i * sizeof quad, &quad, sizeof quad);
    }

    // Rows are rounded up to 4 bytes: 5 pixels take 4 bytes at 1 bit, 8 at 8 bits and 16 at 24
    // bits. What the pixels don't overwrite keeps kPadding.
    const std::size_t row_bytes = (kFixtureWidth * bits + 31) / 32 * 4;
    fixture.bits.assign(row_bytes * kFixtureHeight, kPadding);
    for (int y = 0; y < kFixtureHeight; ++y) {
        const int stored = format.top_down ? y : kFixtureHeight - 1 - y;
        std::uint8_t* row = fixture.bits.data() + stored * row_bytes;
        for (int x = 0; x < kFixtureWidth; ++x) {
            const int id = y * kFixtureWidth + x;
            if (indexed) {
                const unsigned index = IndexOf(id, bits);
                PutIndex(row, x, bits, index);
                fixture.expected.push_back(index < entries ? ColourOf(index) : 0);
            } else {
                const std::uint32_t colour = ColourOf(static_cast<unsigned>(id * 11));
                PutColour(row, x, bits, colour);
                fixture.expected.push_back(colour);
            }
        }
    }
    return fixture;
}

// Layout: 14 bytes of file header, the info header with its zeroed extra fields, the colour table,
// the bits. With 124 header bytes and 40 colours the bits start at 14 + 124 + 160 = 298.
// `header_bytes` must be at least 40, since the subtraction is unsigned.
std::vector<std::uint8_t> BmpFileOf(const DibFixture& fixture, std::uint32_t header_bytes) {
    const std::size_t extra = header_bytes - sizeof(BITMAPINFOHEADER);
    const std::size_t bits_offset = 14 + fixture.info_bytes() + extra;
    std::vector<std::uint8_t> file(bits_offset + fixture.bits.size(), 0);
    const auto put32 = [&file](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            file[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
        }
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, static_cast<std::uint32_t>(file.size()));
    put32(10, static_cast<std::uint32_t>(bits_offset));
    const auto* info = reinterpret_cast<const std::uint8_t*>(fixture.info_storage.data());
    std::memcpy(&file[14], info, sizeof(BITMAPINFOHEADER));
    // Must follow the copy, which has just put the fixture's biSize of 40 here.
    put32(14, header_bytes);
    std::memcpy(&file[14 + header_bytes], info + sizeof(BITMAPINFOHEADER),
                fixture.info_bytes() - sizeof(BITMAPINFOHEADER));
    std::memcpy(&file[bits_offset], fixture.bits.data(), fixture.bits.size());
    return file;
}

HBITMAP MakeMaskBitmap(HDC dc, const std::uint8_t (&bits)[32]) {
    // The colours must lie directly behind the 40-byte header, where a BITMAPINFO has its table.
    // The positive height of 8 means bottom row first.
    struct {
        BITMAPINFOHEADER header{40, 8, 8, 1, 1, BI_RGB, 0, 0, 0, 0, 0};
        RGBQUAD colours[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    } info;
    return CreateDIBitmap(dc, &info.header, CBM_INIT, bits,
                          reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS);
}

}  // namespace raster::test
