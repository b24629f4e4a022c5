// BMP files: a 14-byte BITMAPFILEHEADER ("BM", file size, two reserved
// words, bfOffBits: where the bits start), then a DIB header, its colour
// table and, at bfOffBits, the bits. All fields are little-endian. Every
// size and offset is checked against the file before anything is read; the
// file size the header claims is not trusted. The one reader of stored
// pictures in both builds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "dissolve/raster/dib_format.h"

namespace raster {

inline constexpr std::size_t kInfoHeaderBytes = sizeof(BITMAPINFOHEADER);

// A BMP file checked against its own size: the layout of its DIB, its
// colour table and its bits, all within the file.
struct BmpParts {
    BITMAPINFOHEADER header;  // with biSize 40, whatever the file's header
    DibLayout layout;
    const std::uint8_t* info;  // the file's own DIB header, its colour table behind it
    const std::uint8_t* colours;
    std::size_t colours_bytes;
    const std::uint8_t* bits;
};

// The parts of a file whose DIB this layer can decode (DibLayoutOf); empty
// for any other bytes.
std::optional<BmpParts> ReadBmpParts(std::span<const std::uint8_t> file);

}  // namespace raster
