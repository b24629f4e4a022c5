/*
 * Turns the bytes of a FONT resource into a strike whose glyphs are unpacked one at a time. Read
 * checks the header, refuses what it cannot use and keeps a copy of the whole resource. glyph then
 * finds a character's table entry in that copy and expands its bitmap, so the table and the
 * bitmaps are checked there and not in Read.
 */
#include "dissolve/text/fnt_font.h"

#include <cstdint>

#include "dissolve/text/little_endian.h"

namespace text {

namespace {

// Where the header's fields are, from the start of the resource.
constexpr std::size_t kVersion = 0;
constexpr std::size_t kType = 66;
constexpr std::size_t kAscent = 74;
constexpr std::size_t kInternalLeading = 76;
constexpr std::size_t kItalic = 80;
constexpr std::size_t kWeight = 83;
constexpr std::size_t kPixelHeight = 88;
constexpr std::size_t kFirstChar = 95;
constexpr std::size_t kLastChar = 96;
constexpr std::size_t kDefaultChar = 97;
constexpr std::size_t kFaceName = 105;
// The character table follows the header: a width and an offset for each
// character, the offset a word in version 2 and a double word in 3.
constexpr std::size_t kVersion2Table = 118;
constexpr std::size_t kVersion3Table = 148;
constexpr std::uint16_t kVectorType = 1;

// An offset at or past the end gives an empty name, and a name without a closing zero runs to the
// end of the resource.
std::string NameAt(std::string_view bytes, std::size_t at) {
    if (at >= bytes.size()) return {};
    const std::string_view rest = bytes.substr(at);
    return std::string(rest.substr(0, rest.find('\0')));
}

}  // namespace

std::optional<FntFont> FntFont::Read(std::string_view resource) {
    const auto version = WordAt(resource, kVersion);
    const auto type = WordAt(resource, kType);
    const auto ascent = WordAt(resource, kAscent);
    const auto leading = WordAt(resource, kInternalLeading);
    const auto italic = ByteAt(resource, kItalic);
    const auto weight = WordAt(resource, kWeight);
    const auto height = WordAt(resource, kPixelHeight);
    const auto first = ByteAt(resource, kFirstChar);
    const auto last = ByteAt(resource, kLastChar);
    const auto fallback = ByteAt(resource, kDefaultChar);
    const auto face_name = DwordAt(resource, kFaceName);
    // A height of 0 has to be refused here because glyph divides by it, and a first character
    // above the last leaves no range to index.
    if (!version || (*version != 0x200 && *version != 0x300) || !type ||
        (*type & kVectorType) != 0 || !ascent || !leading || !italic || !weight || !height ||
        *height == 0 || !first || !last || *first > *last || !fallback || !face_name)
        return std::nullopt;
    FntFont font;
    font.bytes_ = std::string(resource);
    font.family_ = NameAt(resource, *face_name);
    font.version_ = *version;
    font.weight_ = *weight;
    font.italic_ = *italic != 0;
    font.ascent_ = *ascent;
    font.internal_leading_ = *leading;
    font.pixel_height_ = *height;
    font.first_char_ = *first;
    font.last_char_ = *last;
    font.default_char_ = *fallback;
    return font;
}

Glyph FntFont::glyph(unsigned char byte) const {
    // Entries are counted from the first character, as the default character already is. In
    // version 2 with a first character of 32, byte 65 has index 33 and its entry at 118 + 33 * 4 =
    // 250.
    const std::size_t index = byte >= first_char_ && byte <= last_char_
                                  ? std::size_t{byte} - first_char_
                                  : std::size_t{default_char_};
    const bool version3 = version_ == 0x300;
    const std::size_t entry =
        (version3 ? kVersion3Table : kVersion2Table) + index * (version3 ? 6 : 4);
    const auto width = WordAt(bytes_, entry);
    std::optional<std::uint32_t> offset = DwordAt(bytes_, entry + 2);
    // In version 2 the upper half of that double word belongs to the next entry, so the word alone
    // replaces it.
    if (!version3) offset = WordAt(bytes_, entry + 2);
    if (!width || !offset) return {};
    // The bitmap is stored a column of eight pixels at a time, each column
    // top to bottom, its leftmost pixel in the top bit.
    const std::size_t columns = (std::size_t{*width} + 7) / 8;
    const std::size_t rows = static_cast<std::size_t>(pixel_height_);
    // Dividing avoids a product that could overflow. A glyph 10 wide and 13 high needs 2 columns;
    // with 25 bytes left, 25 / 13 is 1 and it comes out empty.
    if (*offset > bytes_.size() || (bytes_.size() - *offset) / rows < columns) return {};
    Glyph glyph{0, ascent_, *width, {*width, pixel_height_, {}}};
    glyph.ink.mask.resize(std::size_t{*width} * rows);
    const unsigned char* bits = reinterpret_cast<const unsigned char*>(bytes_.data()) + *offset;
    for (std::size_t y = 0; y < rows; ++y) {
        for (std::size_t x = 0; x < *width; ++x) {
            // With 13 rows, the pixel at x 9, y 3 is in byte 1 * 13 + 3 = 16, at bit 7 - 1 = 6.
            const unsigned char column = bits[x / 8 * rows + y];
            glyph.ink.mask[y * *width + x] = (column >> (7 - x % 8)) & 1;
        }
    }
    return glyph;
}

}  // namespace text
