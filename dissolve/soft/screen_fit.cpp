/*
 * Integer arithmetic that lowers a scale until a window fits, then shifts the window's corner
 * without changing its size.
 */
#include "dissolve/soft/screen_fit.h"

#include <algorithm>

namespace toolkit {

namespace {

// `start` of a span of `length` moved into [`lowest`, `lowest` + `room`).
int MovedIn(int start, int length, int lowest, int room) {
    // The lower bound comes last so that it wins for an oversized span.
    return std::max(lowest, std::min(start, lowest + room - length));
}

}  // namespace

// A 640 by 480 window on a 1366 by 768 screen gives 2 across and 1 down, so a scale of 3 becomes
// 1.
int FittingScale(int scale, int width, int height, raster::Rect screen) {
    const int across = width > 0 ? screen.width / width : scale;
    const int down = height > 0 ? screen.height / height : scale;
    return std::max(1, std::min({scale, across, down}));
}

int FitScale(Display& display, int width, int height) {
    display.limit_scale(FittingScale(display.scale(), width, height, display.screen()));
    return display.scale();
}

raster::Rect PlaceOnScreen(raster::Rect window, raster::Rect screen) {
    return {MovedIn(window.x, window.width, screen.x, screen.width),
            MovedIn(window.y, window.height, screen.y, screen.height), window.width, window.height};
}

}  // namespace toolkit
