#include "dissolve/widgets/ink.h"

namespace widgets {

void DrawInkCentred(PixelView view, Rect box, const Ink& ink, std::uint32_t color, int dx, int dy) {
    const int left = box.x + (box.width - ink.width) / 2 + dx;
    const int top = box.y + (box.height - ink.height) / 2 + dy;
    const Rect clip = Intersect(Intersect(box, Bounds(view)), {left, top, ink.width, ink.height});
    for (int y = clip.y; y < clip.y + clip.height; ++y) {
        const std::uint8_t* mask_row = ink.mask.data() + static_cast<long>(y - top) * ink.width;
        std::uint32_t* row = view.pixels + static_cast<long>(y) * view.stride;
        for (int x = clip.x; x < clip.x + clip.width; ++x) {
            if (mask_row[x - left] != 0) row[x] = color;
        }
    }
}

}  // namespace widgets
