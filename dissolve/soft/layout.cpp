/*
 * Converts each edge and size on its own and leaves the display's scale out; callers wanting
 * device pixels scale the result.
 */
#include "dissolve/soft/layout.h"

#include "dissolve/widgets/bevel.h"

namespace toolkit {

widgets::Rect PixelRect(TwipsRect twips) {
    return {TwipsToPixels(twips.left), TwipsToPixels(twips.top), TwipsToPixels(twips.width),
            TwipsToPixels(twips.height)};
}

widgets::Rect PictureInnerRect(widgets::Rect outer) {
    return widgets::Inset(outer, widgets::kSunkenBorderWidth);
}

}  // namespace toolkit
