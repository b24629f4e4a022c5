// The truth-table reading of a ternary rop, bit by bit, and the value source
// the rop tests fill their pixels from.
#pragma once

#include <cstdint>

namespace raster::test {

// Result bit = bit (P << 2 | S << 1 | D) of the table, on the 24 colour
// bits; the top byte is 0.
inline std::uint32_t TruthTableReference(unsigned table, std::uint32_t p, std::uint32_t s,
                                         std::uint32_t d) {
    std::uint32_t result = 0;
    for (int bit = 0; bit < 24; ++bit) {
        const unsigned index = ((p >> bit) & 1) << 2 | ((s >> bit) & 1) << 1 | ((d >> bit) & 1);
        result |= ((table >> index) & 1u) << bit;
    }
    return result;
}

inline std::uint32_t NextValue(std::uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return state;
}

}  // namespace raster::test
