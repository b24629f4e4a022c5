// The inner area of a picture area: its stored picture from the top-left
// corner, cut at the edges, on button face where the picture does not reach.
#pragma once

#include "dissolve/widgets/paint.h"

namespace widgets {

void DrawStoredPicture(PixelView inner, PixelView picture);

}  // namespace widgets
