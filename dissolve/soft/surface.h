// A window's image in device pixels, which all of its drawing goes to, and
// the rectangle changed since it was last presented: in pixels of its own,
// or in a canvas that a display window lends it.
#pragma once

#include <cstdint>
#include <vector>

#include "dissolve/widgets/paint.h"

namespace toolkit {

class Surface {
public:
    Surface(int width, int height, std::uint32_t color);
    // Over `canvas`, which must outlive the surface, as it is: the window's
    // first drawing covers all of it.
    explicit Surface(raster::PixelView canvas);
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    raster::PixelView view() const { return view_; }
    // Marks `r` as changed; clipped to the surface.
    void damage(widgets::Rect r);
    // The changed rectangle, which is then cleared.
    widgets::Rect take_damage();

private:
    std::vector<std::uint32_t> pixels_;  // none over a canvas
    raster::PixelView view_;
    widgets::Rect damage_{0, 0, 0, 0};
};

}  // namespace toolkit
