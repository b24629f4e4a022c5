/*
 * Gathers everything drawn since the last presentation into one rectangle, handed over and emptied
 * in one step.
 */
#include "dissolve/soft/surface.h"

#include <utility>

namespace toolkit {

// `pixels_` is declared before `view_`, so its data exists when `view_` points to it.
Surface::Surface(int width, int height, std::uint32_t color)
    : pixels_(static_cast<std::size_t>(width) * height, color),
      view_{pixels_.data(), width, height, width} {}

Surface::Surface(raster::PixelView canvas) : view_(canvas) {}

void Surface::damage(widgets::Rect r) {
    damage_ = widgets::Unite(damage_, widgets::Intersect(r, widgets::Bounds(view())));
}

widgets::Rect Surface::take_damage() {
    return std::exchange(damage_, widgets::Rect{0, 0, 0, 0});
}

}  // namespace toolkit
