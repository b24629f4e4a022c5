/*
 * Turns an uncompressed 8-bit palette BMP into an Image of 0xRRGGBB values. ReadBmp loads the
 * whole file into memory and passes it to DecodeBmp, which checks the header, builds the palette
 * and then looks up each pixel, using Le for the multi-byte fields. Sizes are checked before the
 * bytes are used, and anything unsupported or cut short ends in a std::runtime_error that starts
 * with the given name.
 */
#include "tests/e2e/expect/bmp_image.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace e2e {
namespace {

std::uint32_t Le(std::span<const std::uint8_t> bytes, std::size_t at, int size,
                 const std::string& name) {
    // Checked on every read, so a file that ends within its palette is reported here too.
    if (at + static_cast<std::size_t>(size) > bytes.size())
        throw std::runtime_error(name + ": file ends inside its header");
    std::uint32_t value = 0;
    // Goes from the last byte to the first because the lowest byte is stored first: 36 00 00 00 in
    // hex gives 0x36, which is 54.
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

}  // namespace

Image DecodeBmp(std::span<const std::uint8_t> bytes, const std::string& name) {
    // 54 bytes are the 14-byte file header plus the smallest accepted info header of 40. The size
    // is tested first, so the two signature bytes exist when they are read.
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M')
        throw std::runtime_error(name + ": not a BMP file");
    const std::uint32_t bits_offset = Le(bytes, 10, 4, name);
    const std::uint32_t header_size = Le(bytes, 14, 4, name);
    const auto width = static_cast<std::int32_t>(Le(bytes, 18, 4, name));
    // Has to be signed, because a negative height marks rows stored from the top down.
    const auto signed_height = static_cast<std::int32_t>(Le(bytes, 22, 4, name));
    const std::uint32_t bit_count = Le(bytes, 28, 2, name);
    const std::uint32_t compression = Le(bytes, 30, 4, name);
    std::uint32_t colours = Le(bytes, 46, 4, name);
    if (header_size < 40)
        throw std::runtime_error(name + ": header size " + std::to_string(header_size) +
                                 " is too small");
    if (bit_count != 8)
        throw std::runtime_error(name + ": " + std::to_string(bit_count) +
                                 " bits per pixel, expected 8");
    if (compression != 0)
        throw std::runtime_error(name + ": compressed, expected uncompressed rows");
    if (width <= 0 || signed_height == 0) throw std::runtime_error(name + ": empty picture");
    // In an 8-bit BMP a count of 0 stands for the full palette of 256.
    if (colours == 0) colours = 256;

    // The palette follows the info header, whose own size field is used so that headers longer
    // than 40 bytes work as well.
    const std::size_t palette_at = 14 + header_size;
    std::vector<std::uint32_t> palette(colours);
    for (std::uint32_t i = 0; i < colours; ++i) {
        const std::size_t at = palette_at + 4 * i;  // blue, green, red, reserved
        // Reorders the stored bytes to 0xRRGGBB: FF 00 FF in the file becomes 0xFF00FF, and FF 00
        // 00 is blue, 0x0000FF.
        palette[i] = Le(bytes, at + 2, 1, name) << 16 | Le(bytes, at + 1, 1, name) << 8 |
                     Le(bytes, at, 1, name);
    }

    const bool bottom_up = signed_height > 0;
    const int height = bottom_up ? signed_height : -signed_height;
    // Rounds the row length up to a multiple of 4: a width of 97 takes 100 bytes, and a width of
    // 100 stays at 100.
    const std::size_t stride = (static_cast<std::size_t>(width) + 3) / 4 * 4;
    // One check for all rows, so the pixel loop can index `bytes` without testing each access.
    if (bits_offset + stride * static_cast<std::size_t>(height) > bytes.size())
        throw std::runtime_error(name + ": file ends inside its pixel rows");

    Image image(width, height);
    for (int row = 0; row < height; ++row) {
        // In a bottom-up file the first stored row is the lowest, so row 0 goes to y = height - 1.
        const int y = bottom_up ? height - 1 - row : row;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t index = bytes[bits_offset + stride * static_cast<std::size_t>(row) +
                                             static_cast<std::size_t>(x)];
            // A palette may hold fewer than 256 colours while a byte can still name any index up
            // to 255.
            if (index >= colours)
                throw std::runtime_error(name + ": pixel (" + std::to_string(x) + "," +
                                         std::to_string(y) + ") uses colour " +
                                         std::to_string(index) + " beyond the palette of " +
                                         std::to_string(colours));
            image.at(x, y) = palette[index];
        }
    }
    return image;
}

Image ReadBmp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + ": cannot be opened");
    // The stream is opened in binary mode so that no byte is translated and header offsets match
    // positions in the vector.
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    return DecodeBmp(bytes, file.string());
}

}  // namespace e2e
