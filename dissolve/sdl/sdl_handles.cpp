/*
 * Wraps existing pixels without copying them, so they must outlive the surface.
 */
#include "dissolve/sdl/sdl_handles.h"

#include <string>

#include "dissolve/runtime_error.h"

namespace toolkit::sdl {

SurfacePtr WrapPixels(raster::PixelView view) {
    // SDL wants the pitch in bytes: a stride of 100 pixels becomes 400.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(view.pixels, view.width, view.height, 32,
                                                          view.stride * 4, SDL_PIXELFORMAT_RGB888));
    if (!surface)
        throw RuntimeError(std::string("SDL could not make a surface: ") + SDL_GetError());
    return surface;
}

}  // namespace toolkit::sdl
