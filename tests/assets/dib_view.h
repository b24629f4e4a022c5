// Reads a device-independent bitmap for the tests: the BITMAPINFOHEADER
// fields, the colour table and the palette index of each pixel, with
// rows counted from the top. Every read is bounds-checked and throws
// std::out_of_range past the end, so a short file fails the test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>

namespace assets_test {

struct Rgb {
    std::uint8_t red, green, blue;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline std::uint32_t ReadU32(std::span<const std::uint8_t> bytes, std::size_t offset) {
    if (offset + 4 > bytes.size()) throw std::out_of_range("read past the end of the data");
    return std::uint32_t{bytes[offset]} | std::uint32_t{bytes[offset + 1]} << 8 |
           std::uint32_t{bytes[offset + 2]} << 16 | std::uint32_t{bytes[offset + 3]} << 24;
}

inline std::uint16_t ReadU16(std::span<const std::uint8_t> bytes, std::size_t offset) {
    if (offset + 2 > bytes.size()) throw std::out_of_range("read past the end of the data");
    return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

class DibView {
public:
    // The info header starts at info_offset; the rows start at bits_offset.
    DibView(std::span<const std::uint8_t> bytes, std::size_t info_offset, std::size_t bits_offset)
        : bytes_(bytes), info_(info_offset), bits_(bits_offset) {}

    // A .bmp file: the 14-byte file header, whose bfOffBits places the rows.
    static DibView OfBmpFile(std::span<const std::uint8_t> bytes) {
        return {bytes, 14, ReadU32(bytes, 10)};
    }

    std::uint32_t HeaderSize() const { return U32(0); }
    std::int32_t Width() const { return static_cast<std::int32_t>(U32(4)); }
    std::int32_t Height() const { return static_cast<std::int32_t>(U32(8)); }
    std::uint16_t Planes() const { return ReadU16(bytes_, info_ + 12); }
    std::uint16_t BitCount() const { return ReadU16(bytes_, info_ + 14); }
    std::uint32_t Compression() const { return U32(16); }
    std::uint32_t ColoursUsed() const { return U32(32); }
    std::size_t BitsOffset() const { return bits_; }

    std::size_t TableEntries() const {
        return ColoursUsed() != 0 ? ColoursUsed() : std::size_t{1} << BitCount();
    }
    std::size_t TableOffset() const { return info_ + HeaderSize(); }
    std::size_t Stride() const {
        return (static_cast<std::size_t>(Width()) * BitCount() + 31) / 32 * 4;
    }
    std::size_t BitsSize() const { return Stride() * static_cast<std::size_t>(Height()); }

    Rgb Colour(std::size_t index) const {
        std::size_t at = TableOffset() + 4 * index;
        return {Byte(at + 2), Byte(at + 1), Byte(at)};
    }
    std::uint8_t TableReserved(std::size_t index) const {
        return Byte(TableOffset() + 4 * index + 3);
    }

    // The palette index at column x of row y from the top (rows are stored bottom row first).
    std::uint8_t Index(int x, int y) const {
        std::size_t row = bits_ + Stride() * static_cast<std::size_t>(Height() - 1 - y);
        if (BitCount() == 8) return Byte(row + static_cast<std::size_t>(x));
        std::uint8_t pair = Byte(row + static_cast<std::size_t>(x / 2));
        return static_cast<std::uint8_t>(x % 2 == 0 ? pair >> 4 : pair & 0x0F);
    }
    Rgb Pixel(int x, int y) const { return Colour(Index(x, y)); }

private:
    std::uint32_t U32(std::size_t field) const { return ReadU32(bytes_, info_ + field); }
    std::uint8_t Byte(std::size_t offset) const {
        if (offset >= bytes_.size()) throw std::out_of_range("read past the end of the data");
        return bytes_[offset];
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t info_;
    std::size_t bits_;
};

}  // namespace assets_test
