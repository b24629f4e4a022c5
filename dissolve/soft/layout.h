// Where controls go in pixels: twips divided down at 15 to a pixel, and the
// inner area of a picture area inside its sunken border.
#pragma once

#include "dissolve/toolkit/toolkit.h"
#include "dissolve/widgets/rect.h"

namespace toolkit {

widgets::Rect PixelRect(TwipsRect twips);
// The outer rectangle less the border on each side; never negative in size.
widgets::Rect PictureInnerRect(widgets::Rect outer);

}  // namespace toolkit
