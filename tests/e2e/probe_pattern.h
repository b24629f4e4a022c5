// The picture the probe window paints, pixel (x, y) from its top-left: every
// channel depends on the position differently, so a capture that is shifted,
// flipped or has its channels swapped does not match.
#pragma once

#include <cstdint>

namespace e2e {

constexpr std::uint32_t ProbePixel(int x, int y) {
    return static_cast<std::uint32_t>((x * 3) & 0xFF) << 16 |
           static_cast<std::uint32_t>((y * 5) & 0xFF) << 8 |
           static_cast<std::uint32_t>((x + 2 * y) & 0xFF);
}

}  // namespace e2e
