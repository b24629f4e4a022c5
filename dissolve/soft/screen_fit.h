// Keeping a window answerable on any screen: the scale lowered until the
// window fits, and the window moved in just enough where its fixed place
// would put part of it off the screen.
#pragma once

#include "dissolve/soft/display.h"

namespace toolkit {

// The largest factor, at most `scale` and never below 1, at which a window
// of `width` by `height` logical pixels fits `screen`.
int FittingScale(int scale, int width, int height, raster::Rect screen);

// Lowers the display's scale to FittingScale for a window of that logical
// size, and returns the scale now in force.
int FitScale(Display& display, int width, int height);

// `window` where it lies within `screen`; else moved in, each way, just
// enough to be wholly on it, or to its top or left edge when it is larger.
raster::Rect PlaceOnScreen(raster::Rect window, raster::Rect screen);

}  // namespace toolkit
