// Owning handles for the SDL objects the layer keeps.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>

#include "dissolve/raster/raster_surface.h"

namespace toolkit::sdl {

struct SdlDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
using WindowPtr = std::unique_ptr<SDL_Window, SdlDeleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter>;
using FontPtr = std::unique_ptr<TTF_Font, SdlDeleter>;

// An SDL surface over 32-bit XRGB pixels owned elsewhere.
SurfacePtr WrapPixels(raster::PixelView view);

}  // namespace toolkit::sdl
