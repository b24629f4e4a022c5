/*
 * Treats a rectangle as reaching up to, but not including, x + width and y + height. Intersect and
 * Unite work on those edges and turn the result back into a size.
 */
#include "dissolve/widgets/rect.h"

#include <algorithm>

namespace widgets {

bool IsEmpty(Rect r) {
    return r.width <= 0 || r.height <= 0;
}

bool Contains(Rect r, int x, int y) {
    return x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height;
}

Rect Intersect(Rect a, Rect b) {
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width);
    const int bottom = std::min(a.y + a.height, b.y + b.height);
    // Spans 0 to 10 and 10 to 20 give left = right = 10: rectangles that only touch share no
    // pixel.
    if (right <= left || bottom <= top) return {0, 0, 0, 0};
    return {left, top, right - left, bottom - top};
}

Rect Unite(Rect a, Rect b) {
    if (IsEmpty(a)) return b;
    if (IsEmpty(b)) return a;
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.width, b.x + b.width);
    const int bottom = std::max(a.y + a.height, b.y + b.height);
    return {left, top, right - left, bottom - top};
}

Rect Inset(Rect r, int by) {
    // A width of 5 inset by 3 would be -1 and is held at 0, while x still moves by 3.
    return {r.x + by, r.y + by, std::max(r.width - 2 * by, 0), std::max(r.height - 2 * by, 0)};
}

Rect Offset(Rect r, int dx, int dy) {
    return {r.x + dx, r.y + dy, r.width, r.height};
}

Rect Scale(Rect r, int factor) {
    return {r.x * factor, r.y * factor, r.width * factor, r.height * factor};
}

}  // namespace widgets
