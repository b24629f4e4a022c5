#include "dissolve/soft/layout.h"

#include "dissolve/widgets/bevel.h"

namespace widgets {

Rect PixelRect(toolkit::TwipsRect twips) {
    return {toolkit::TwipsToPixels(twips.left), toolkit::TwipsToPixels(twips.top),
            toolkit::TwipsToPixels(twips.width), toolkit::TwipsToPixels(twips.height)};
}

Rect PictureInnerRect(Rect outer) {
    return Inset(outer, kSunkenBorderWidth);
}

}  // namespace widgets
