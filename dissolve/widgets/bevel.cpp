/*
 * Draws the classic raised and sunken edges by filling rectangles in a pixel view, without system
 * calls. DrawRing is the base: borders and buttons are nested rings, each one `scale` pixels wide
 * and inset by the one before.
 */
#include "dissolve/widgets/bevel.h"

#include "dissolve/widgets/colors.h"

namespace widgets {

// The top and left strips stop `width` short, which leaves the top-right and bottom-left corners
// to the second colour. In a 10 x 6 ring of width 1, the top covers x 0 to 8 and the right column
// takes x 9.
void DrawRing(PixelView view, Rect r, std::uint32_t top_left, std::uint32_t bottom_right,
              int width) {
    if (width <= 0 || IsEmpty(r)) return;
    FillRect(view, {r.x, r.y, r.width - width, width}, top_left);
    FillRect(view, {r.x, r.y, width, r.height - width}, top_left);
    FillRect(view, {r.x, r.y + r.height - width, r.width, width}, bottom_right);
    FillRect(view, {r.x + r.width - width, r.y, width, r.height}, bottom_right);
}

void DrawSunkenBorder(PixelView view, Rect r, int scale) {
    DrawRing(view, r, kButtonShadow, kButtonHighlight, scale);
    DrawRing(view, Inset(r, scale), kWindowFrame, kButtonFace, scale);
}

void DrawPushButton(PixelView view, Rect r, ButtonLook look, int scale) {
    FillRect(view, r, kButtonFace);
    Rect edge = r;
    if (look.pressed || look.focused) {
        DrawRing(view, r, kWindowFrame, kWindowFrame, scale);
        edge = Inset(r, scale);
    }
    if (look.pressed) {
        DrawRing(view, edge, kButtonShadow, kButtonShadow, scale);
        // A pressed button stays flat: one shadow ring inside the frame and no highlight.
        return;
    }
    DrawRing(view, edge, kButtonHighlight, kWindowFrame, scale);
    DrawRing(view, Inset(edge, scale), kButtonFace, kButtonShadow, scale);
}

Rect FocusRectOf(Rect button, int scale) {
    return Inset(button, 4 * scale);
}

// `scale` must be at least 1, as it is both divisor and step. At scale 2, an 8 x 8 ring has top
// dots at offsets 0 and 4; the right column, at offset 6, starts with its dot at 2, so the pattern
// runs on round the corner.
void DrawFocusRect(PixelView view, Rect r, int scale) {
    if (IsEmpty(r)) return;
    const int right = r.x + r.width - scale;
    const int bottom = r.y + r.height - scale;
    auto dot = [&](int x, int y) {
        if (((x - r.x) + (y - r.y)) / scale % 2 == 0)
            FillRect(view, {x, y, scale, scale}, kWindowFrame);
    };
    for (int x = r.x; x <= right; x += scale) {
        dot(x, r.y);
        dot(x, bottom);
    }
    for (int y = r.y; y <= bottom; y += scale) {
        dot(r.x, y);
        dot(right, y);
    }
}

}  // namespace widgets
