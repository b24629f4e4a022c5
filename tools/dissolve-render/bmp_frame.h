// Writing frames as BMP files, which a test on Windows can read without an
// image library.
#pragma once

#include <string>

#include "dissolve/raster/raster_surface.h"

// Writes the XRGB pixels of `image` as a 24-bit bottom-up BMP file. Throws
// RuntimeError naming the file and the reason.
void WriteBmpFrame(const std::string& path, const raster::PixelView& image);
