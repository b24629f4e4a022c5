// The window's screen image: a window-sized XRGB buffer that all drawing goes
// to, and the rectangle changed since it was last presented.
#pragma once

#include <vector>

#include "dissolve/sdl/sdl_handles.h"
#include "dissolve/widgets/paint.h"

namespace toolkit::sdl {

class Framebuffer {
public:
    Framebuffer(int width, int height);

    raster::PixelView view() { return {pixels_.data(), width_, height_, width_}; }
    // Marks `r` as changed; clipped to the buffer.
    void damage(widgets::Rect r);
    // Copies the changed rectangle to the window and shows it.
    void present(SDL_Window* window);

private:
    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
    SurfacePtr source_;
    widgets::Rect damage_{0, 0, 0, 0};
};

}  // namespace toolkit::sdl
