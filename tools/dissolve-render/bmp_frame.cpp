/*
 * Builds a whole BMP file in a string, headers first and then the rows from the bottom up, and
 * writes it out in one go. Every number goes through PutLittleEndian, so the result does not
 * depend on the machine's byte order.
 */
#include "tools/dissolve-render/bmp_frame.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "dissolve/runtime_error.h"

namespace {

// Appends the lowest `bytes` bytes, lowest first. With three bytes, a pixel 0x00RRGGBB comes out
// as blue, green, red, the order BMP wants, and its unused top byte is dropped.
void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i));
}

}  // namespace

void WriteBmpFrame(const std::string& path, const raster::PixelView& image) {
    constexpr std::uint32_t kHeadersSize = 14 + 40;
    // BMP rows are padded to a multiple of 4 bytes: 333 pixels take 999 bytes and become 1000.
    const std::size_t row_bytes = (static_cast<std::size_t>(image.width) * 3 + 3) / 4 * 4;
    const auto bits_size = static_cast<std::uint32_t>(row_bytes * image.height);
    std::string file = "BM";
    PutLittleEndian(file, kHeadersSize + bits_size, 4);
    PutLittleEndian(file, 0, 4);
    PutLittleEndian(file, kHeadersSize, 4);
    PutLittleEndian(file, 40, 4);
    PutLittleEndian(file, static_cast<std::uint32_t>(image.width), 4);
    PutLittleEndian(file, static_cast<std::uint32_t>(image.height), 4);
    PutLittleEndian(file, 1, 2);   // planes
    PutLittleEndian(file, 24, 2);  // bits per pixel
    PutLittleEndian(file, 0, 4);   // BI_RGB
    PutLittleEndian(file, bits_size, 4);
    for (int i = 0; i < 4; ++i) PutLittleEndian(file, 0, 4);
    for (int y = image.height - 1; y >= 0; --y) {
        const std::size_t row_start = file.size();
        for (int x = 0; x < image.width; ++x)
            PutLittleEndian(file, image.pixels[y * image.stride + x], 3);
        file.resize(row_start + row_bytes, '\0');
    }
    std::ofstream out(path, std::ios::binary);
    out << file;
    // Flushing first makes a failed write of buffered data show in the stream state tested next.
    out.flush();
    if (!out) throw RuntimeError("Cannot write \"" + path + "\": " + std::strerror(errno) + ".");
}
