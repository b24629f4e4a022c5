// The colours of the classic 3D desktop look, as 32-bit XRGB.
#pragma once

#include <cstdint>

namespace widgets {

inline constexpr std::uint32_t kButtonFace = 0xC0C0C0;
inline constexpr std::uint32_t kButtonShadow = 0x808080;
inline constexpr std::uint32_t kButtonHighlight = 0xFFFFFF;
inline constexpr std::uint32_t kWindowFrame = 0x000000;
inline constexpr std::uint32_t kButtonText = 0x000000;

}  // namespace widgets
