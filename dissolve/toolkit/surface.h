// A window's image in device pixels, which all of its drawing goes to, and
// the rectangle changed since it was last presented.
#pragma once

#include <cstdint>
#include <vector>

#include "dissolve/widgets/paint.h"

namespace toolkit {

class Surface {
public:
    Surface(int width, int height, std::uint32_t color);

    raster::PixelView view() { return {pixels_.data(), width_, height_, width_}; }
    // Marks `r` as changed; clipped to the surface.
    void damage(widgets::Rect r);
    // The changed rectangle, which is then cleared.
    widgets::Rect take_damage();

private:
    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
    widgets::Rect damage_{0, 0, 0, 0};
};

}  // namespace toolkit
