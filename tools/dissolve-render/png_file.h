// Writing frames as PNG files.
#pragma once

#include <string>

#include "dissolve/raster/raster_surface.h"

// Writes the XRGB pixels of `image` as an 8-bit RGB PNG file. Throws
// RuntimeError naming the file and the reason.
void WritePng(const std::string& path, const raster::PixelView& image);
