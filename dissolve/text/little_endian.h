// Little-endian fields of a file held in memory, read with a bounds check:
// a field that does not fit in the bytes is missing, never read past them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace text {

inline std::optional<std::uint16_t> WordAt(std::string_view bytes, std::size_t at) {
    if (at > bytes.size() || bytes.size() - at < 2) return std::nullopt;
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      static_cast<unsigned char>(bytes[at + 1]) << 8);
}

inline std::optional<std::uint32_t> DwordAt(std::string_view bytes, std::size_t at) {
    const auto low = WordAt(bytes, at);
    const auto high = WordAt(bytes, at + 2);
    if (!low || !high) return std::nullopt;
    return static_cast<std::uint32_t>(*low | static_cast<std::uint32_t>(*high) << 16);
}

inline std::optional<std::uint8_t> ByteAt(std::string_view bytes, std::size_t at) {
    if (at >= bytes.size()) return std::nullopt;
    return static_cast<std::uint8_t>(bytes[at]);
}

}  // namespace text
