#include "dissolve/text/fon_file.h"

#include <cstdint>

#include "dissolve/text/little_endian.h"

namespace text {

namespace {

constexpr std::uint16_t kMz = 'M' | 'Z' << 8;
constexpr std::uint16_t kNe = 'N' | 'E' << 8;
constexpr std::size_t kNewHeaderAt = 0x3C;       // of the MZ header: where the NE header is
constexpr std::size_t kResourceTableAt = 0x24;   // of the NE header, relative to it
constexpr std::uint16_t kFontResource = 0x8008;  // RT_FONT, by number
constexpr std::size_t kTypeEntrySize = 8;
constexpr std::size_t kResourceEntrySize = 12;
constexpr std::uint16_t kLargestAlignShift = 16;

bool IsBareFnt(std::string_view file) {
    const auto version = WordAt(file, 0);
    return version && (*version == 0x200 || *version == 0x300);
}

std::vector<std::string_view> NeFontResources(std::string_view file) {
    std::vector<std::string_view> fonts;
    const auto ne = DwordAt(file, kNewHeaderAt);
    if (!ne || WordAt(file, *ne) != kNe) return fonts;
    const auto table_offset = WordAt(file, std::size_t{*ne} + kResourceTableAt);
    if (!table_offset) return fonts;
    std::size_t at = std::size_t{*ne} + *table_offset;
    const auto shift = WordAt(file, at);
    if (!shift || *shift > kLargestAlignShift) return fonts;
    at += 2;
    // Each type's entry, then its resources' entries; a type of 0 ends the
    // table. Every step moves on, and a step past the file ends the walk.
    for (auto type = WordAt(file, at); type && *type != 0; type = WordAt(file, at)) {
        const auto count = WordAt(file, at + 2);
        if (!count) break;
        at += kTypeEntrySize;
        for (std::uint16_t i = 0; i < *count; ++i, at += kResourceEntrySize) {
            const auto offset = WordAt(file, at);
            const auto length = WordAt(file, at + 2);
            if (!offset || !length) return fonts;
            if (*type != kFontResource) continue;
            const std::uint64_t start = std::uint64_t{*offset} << *shift;
            const std::uint64_t size = std::uint64_t{*length} << *shift;
            if (start <= file.size() && size <= file.size() - start)
                fonts.push_back(file.substr(static_cast<std::size_t>(start),
                                            static_cast<std::size_t>(size)));
        }
    }
    return fonts;
}

}  // namespace

std::vector<std::string_view> FontResources(std::string_view file) {
    if (WordAt(file, 0) == kMz) return NeFontResources(file);
    if (IsBareFnt(file)) return {file};
    return {};
}

}  // namespace text
