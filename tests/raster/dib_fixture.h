// A 5 x 3 DIB in any supported format and row order, with the XRGB image it
// must decode to. Every pixel differs from its mirror images, padding bytes
// and unused bits hold junk, the colour table's reserved bytes and the X byte
// of 32-bit pixels are set: a decoder that flips, swaps or reads what it
// should skip shows it.
#pragma once

#include <cstdint>
#include <vector>

#include "dissolve/raster/gdi.h"

namespace raster::test {

inline constexpr int kFixtureWidth = 5;
inline constexpr int kFixtureHeight = 3;

struct DibCase {
    WORD bit_count;
    bool top_down;
    DWORD colours_used;  // biClrUsed
};

struct DibFixture {
    std::vector<std::uint32_t> info_storage;  // header and colour table, aligned
    std::vector<std::uint8_t> bits;
    std::vector<std::uint32_t> expected;  // top row first

    const BITMAPINFO* info() const {
        return reinterpret_cast<const BITMAPINFO*>(info_storage.data());
    }
    const BITMAPINFOHEADER* header() const { return &info()->bmiHeader; }
    std::size_t info_bytes() const { return info_storage.size() * sizeof(std::uint32_t); }
};

DibFixture MakeDibFixture(DibCase format);

// The fixture as a BMP file; `header_bytes` above 40 stands for a later
// header version (the extra fields zero).
std::vector<std::uint8_t> BmpFileOf(const DibFixture& fixture, std::uint32_t header_bytes = 40);

// A bitmap made for `dc` from an 8 x 8, 1-bit mask as the dissolve lays its
// own out: bottom row first, one byte of pixels and 3 of padding per row,
// colour 0 black and 1 white.
HBITMAP MakeMaskBitmap(HDC dc, const std::uint8_t (&bits)[32]);

}  // namespace raster::test
