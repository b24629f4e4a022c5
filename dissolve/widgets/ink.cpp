#include "dissolve/widgets/ink.h"

namespace widgets {

namespace {

// Puts `ink` with its top left corner at `left`, `top`, cut at the edges of
// `box` and the view.
void DrawInkAt(PixelView view, Rect box, int left, int top, const Ink& ink, std::uint32_t color) {
    const Rect clip = Intersect(Intersect(box, Bounds(view)), {left, top, ink.width, ink.height});
    for (int y = clip.y; y < clip.y + clip.height; ++y) {
        const std::uint8_t* mask_row = ink.mask.data() + static_cast<long>(y - top) * ink.width;
        std::uint32_t* row = view.pixels + static_cast<long>(y) * view.stride;
        for (int x = clip.x; x < clip.x + clip.width; ++x) {
            if (mask_row[x - left] != 0) row[x] = color;
        }
    }
}

int CentredLeft(Rect box, const Ink& ink) {
    return box.x + (box.width - ink.width) / 2;
}

}  // namespace

void DrawInkCentred(PixelView view, Rect box, const Ink& ink, std::uint32_t color, int dx, int dy) {
    DrawInkAt(view, box, CentredLeft(box, ink) + dx, box.y + (box.height - ink.height) / 2 + dy,
              ink, color);
}

void DrawInkTopCentred(PixelView view, Rect box, const Ink& ink, std::uint32_t color) {
    DrawInkAt(view, box, CentredLeft(box, ink), box.y, ink, color);
}

}  // namespace widgets
