// One paint of a dissolve step: the target picture blended into the shown one
// through the step's mask, with raster operation SPDSxax. Where the mask is
// black the target's pixel is copied; where it is white the shown pixel stays.
#pragma once

#include <cstdint>

#include "dissolve/pixel_order.h"
#include "dissolve/raster/gdi.h"

struct DissolveSurfaces {
    HDC format;  // the context whose format the brush is made in: the window's
    HDC shown;   // the visible picture's inner area
    HDC target;  // the hidden picture's off-screen image
    int width;   // of the inner area, in pixels
    int height;
};

// `brush_handle` holds the step's brush while the paint is in progress and is
// null again afterwards.
void PaintDissolveStep(const DissolveSurfaces& surfaces, const PixelOrderList& order,
                       const std::int16_t& step, HBRUSH& brush_handle);
