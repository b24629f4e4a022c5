// One bit-block transfer on pixel memory, the work behind BitBlt once its
// handles are resolved.
#pragma once

#include <cstdint>

#include "dissolve/raster/gdi_objects.h"

namespace raster {

struct BlitOperands {
    PixelView destination;
    Rect area;         // in the destination's coordinates
    PixelView source;  // unread unless the rop uses the source
    int source_x = 0;  // where `area` starts in the source
    int source_y = 0;
    const PixelImage* pattern = nullptr;  // unread unless the rop uses it; not empty
    std::uint8_t rop_table = 0;
};

// Applies the rop to `area`, clipped to the destination and, when it is
// read, to the source, shifting both sides alike. Source and destination may
// share memory. Returns the rectangle drawn, empty when none.
Rect Blit(const BlitOperands& operands);

}  // namespace raster
