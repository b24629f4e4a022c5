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

// Half of `room`, in whole steps of `scale`: where the window drawn at 96
// dpi and scaled would put it.
int HalfInSteps(int room, int scale) {
    return room / (2 * scale) * scale;
}

}  // namespace

void DrawInkCentred(PixelView view, Rect box, const Ink& ink, std::uint32_t color, int dx, int dy,
                    int scale) {
    DrawInkAt(view, box, box.x + HalfInSteps(box.width - ink.width, scale) + dx,
              box.y + HalfInSteps(box.height - ink.height, scale) + dy, ink, color);
}

void DrawInkTopCentred(PixelView view, Rect box, const Ink& ink, std::uint32_t color, int scale) {
    DrawInkAt(view, box, box.x + HalfInSteps(box.width - ink.width, scale), box.y, ink, color);
}

}  // namespace widgets
