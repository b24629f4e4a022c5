// Drawing primitives over pixel memory. Every call clips to the view, so a
// rectangle may reach past its edges.
#pragma once

#include <cstdint>

#include "dissolve/raster/raster_surface.h"
#include "dissolve/widgets/rect.h"

namespace widgets {

using raster::PixelView;

Rect Bounds(PixelView view);
// The part of `view` inside `r` (clipped), with its origin at r's top-left
// corner. `r` must not start left of or above the view.
PixelView SubView(PixelView view, Rect r);

void FillRect(PixelView view, Rect r, std::uint32_t color);
// A one-pixel outline just inside `r`.
void FrameRect(PixelView view, Rect r, std::uint32_t color);
// Copies all of `src` with its top-left corner at (x, y) of `dst`.
void CopyPixels(PixelView dst, int x, int y, PixelView src);
// Copies the part `from` of `src`, each pixel as a `factor` x `factor`
// block, to `dst` with src's origin at (x, y) of `dst`.
void CopyScaled(PixelView dst, int x, int y, PixelView src, Rect from, int factor);
// True when the pixels of `a` and `b` differ; both views the same size.
bool PixelsDiffer(PixelView a, PixelView b);

}  // namespace widgets
