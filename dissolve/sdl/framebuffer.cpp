/*
 * Keeps the pixels in memory and gathers changes into one bounding rectangle, which present()
 * copies to the window and then empties.
 */
#include "dissolve/sdl/framebuffer.h"

#include <string>

#include "dissolve/runtime_error.h"
#include "dissolve/widgets/colors.h"

namespace toolkit::sdl {

// source_ points into pixels_, so the vector must never be resized afterwards.
Framebuffer::Framebuffer(int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * height, widgets::kButtonFace),
      source_(WrapPixels(view())) {}

void Framebuffer::damage(widgets::Rect r) {
    damage_ = widgets::Unite(damage_, widgets::Intersect(r, widgets::Bounds(view())));
}

void Framebuffer::present(SDL_Window* window) {
    if (widgets::IsEmpty(damage_)) return;
    SDL_Surface* screen = SDL_GetWindowSurface(window);
    if (!screen)
        throw RuntimeError(std::string("window: SDL gave no surface to draw on: ") +
                           SDL_GetError());
    SDL_Rect from{damage_.x, damage_.y, damage_.width, damage_.height};
    SDL_Rect to = from;
    SDL_BlitSurface(source_.get(), &from, screen, &to);
    // A fresh rectangle, since SDL_BlitSurface writes the clipped result into `to`.
    const SDL_Rect shown{damage_.x, damage_.y, damage_.width, damage_.height};
    SDL_UpdateWindowSurfaceRects(window, &shown, 1);
    // Reached only after the surface was obtained; a throw above keeps the damage.
    damage_ = {0, 0, 0, 0};
}

}  // namespace toolkit::sdl
