// Rectangle arithmetic in pixels. A rectangle with no width or no height is
// empty; every empty rectangle counts as the same "nothing".
#pragma once

#include "dissolve/raster/raster_surface.h"

namespace widgets {

using raster::Rect;

bool IsEmpty(Rect r);
bool Contains(Rect r, int x, int y);
Rect Intersect(Rect a, Rect b);
// The smallest rectangle holding both; an empty side gives the other.
Rect Unite(Rect a, Rect b);
Rect Inset(Rect r, int by);
Rect Offset(Rect r, int dx, int dy);
// Every edge multiplied by `factor`: logical pixels to device pixels.
Rect Scale(Rect r, int factor);

}  // namespace widgets
