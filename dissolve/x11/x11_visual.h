// The visual the windows are drawn in: the screen's default where it is
// TrueColor, else the deepest TrueColor visual the screen offers, with a
// colormap of its own (an 8-bit PseudoColor screen often offers one). The
// toolkit's pixels are RGB; a palette visual cannot show them.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>

namespace toolkit::x11 {

class Connection;

struct X11Visual {
    xcb_visualid_t id;
    std::uint8_t depth;
    xcb_colormap_t colormap;  // one made for the visual goes with the connection
    std::uint32_t red_mask, green_mask, blue_mask;

    // `rgb` (0xRRGGBB) as a pixel of this visual: each channel's top bits
    // placed under its mask.
    unsigned long pixel(std::uint32_t rgb) const;
};

// Throws RuntimeError naming the display and what its screen offers when it
// has no TrueColor visual.
X11Visual ChooseVisual(Connection& x);

}  // namespace toolkit::x11
