/*
 * Paints button face over the whole area first, so the picture must come second.
 */
#include "dissolve/widgets/picture.h"

#include "dissolve/widgets/colors.h"

namespace widgets {

void DrawStoredPicture(PixelView inner, PixelView picture) {
    FillRect(inner, Bounds(inner), kButtonFace);
    CopyPixels(inner, 0, 0, picture);
}

}  // namespace widgets
