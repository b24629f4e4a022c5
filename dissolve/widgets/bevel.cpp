#include "dissolve/widgets/bevel.h"

#include "dissolve/widgets/colors.h"

namespace widgets {

void DrawRing(PixelView view, Rect r, std::uint32_t top_left, std::uint32_t bottom_right) {
    if (IsEmpty(r)) return;
    FillRect(view, {r.x, r.y, r.width - 1, 1}, top_left);
    FillRect(view, {r.x, r.y, 1, r.height - 1}, top_left);
    FillRect(view, {r.x, r.y + r.height - 1, r.width, 1}, bottom_right);
    FillRect(view, {r.x + r.width - 1, r.y, 1, r.height}, bottom_right);
}

void DrawSunkenBorder(PixelView view, Rect r) {
    DrawRing(view, r, kButtonShadow, kButtonHighlight);
    DrawRing(view, Inset(r, 1), kWindowFrame, kButtonFace);
}

void DrawPushButton(PixelView view, Rect r, ButtonLook look) {
    FillRect(view, r, kButtonFace);
    Rect edge = r;
    if (look.pressed || look.focused) {
        FrameRect(view, r, kWindowFrame);
        edge = Inset(r, 1);
    }
    if (look.pressed) {
        FrameRect(view, edge, kButtonShadow);
        return;
    }
    DrawRing(view, edge, kButtonHighlight, kWindowFrame);
    DrawRing(view, Inset(edge, 1), kButtonFace, kButtonShadow);
}

Rect FocusRectOf(Rect button) {
    return Inset(button, 4);
}

void DrawFocusRect(PixelView view, Rect r) {
    if (IsEmpty(r)) return;
    const int right = r.x + r.width - 1;
    const int bottom = r.y + r.height - 1;
    auto dot = [&](int x, int y) {
        if (((x - r.x) + (y - r.y)) % 2 == 0) FillRect(view, {x, y, 1, 1}, kWindowFrame);
    };
    for (int x = r.x; x <= right; ++x) {
        dot(x, r.y);
        dot(x, bottom);
    }
    for (int y = r.y; y <= bottom; ++y) {
        dot(r.x, y);
        dot(right, y);
    }
}

}  // namespace widgets
