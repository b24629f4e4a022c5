/*
 * The fills and copies clip their rectangle to the view first and then walk the rows that remain
 * through Row, which checks nothing itself. Views are passed by value but point at shared pixel
 * memory, so drawing into a SubView changes the view it was cut from.
 */
#include "dissolve/widgets/paint.h"

#include <algorithm>
#include <cstring>

namespace widgets {

namespace {

// `stride` counts pixels, not bytes; the product is widened to long before it is added.
std::uint32_t* Row(PixelView view, int y) {
    return view.pixels + static_cast<long>(y) * view.stride;
}

}  // namespace

Rect Bounds(PixelView view) {
    return {0, 0, view.width, view.height};
}

PixelView SubView(PixelView view, Rect r) {
    const Rect clipped = Intersect(r, Bounds(view));
    if (IsEmpty(clipped)) return {view.pixels, 0, 0, view.stride};
    return {Row(view, clipped.y) + clipped.x, clipped.width, clipped.height, view.stride};
}

void FillRect(PixelView view, Rect r, std::uint32_t color) {
    const Rect clipped = Intersect(r, Bounds(view));
    for (int y = clipped.y; y < clipped.y + clipped.height; ++y) {
        std::uint32_t* row = Row(view, y) + clipped.x;
        std::fill(row, row + clipped.width, color);
    }
}

void FrameRect(PixelView view, Rect r, std::uint32_t color) {
    if (IsEmpty(r)) return;
    FillRect(view, {r.x, r.y, r.width, 1}, color);
    FillRect(view, {r.x, r.y + r.height - 1, r.width, 1}, color);
    FillRect(view, {r.x, r.y, 1, r.height}, color);
    FillRect(view, {r.x + r.width - 1, r.y, 1, r.height}, color);
}

void CopyPixels(PixelView dst, int x, int y, PixelView src) {
    const Rect target = Intersect({x, y, src.width, src.height}, Bounds(dst));
    for (int row = target.y; row < target.y + target.height; ++row) {
        // The clipped start is turned back into a source position: with y = -3, target row 0 reads
        // source row 3.
        const std::uint32_t* from = Row(src, row - y) + (target.x - x);
        std::memcpy(Row(dst, row) + target.x, from, sizeof(std::uint32_t) * target.width);
    }
}

void CopyScaled(PixelView dst, int x, int y, PixelView src, Rect from, int factor) {
    const Rect part = Intersect(from, Bounds(src));
    if (factor == 1) {
        // SubView moves the origin to the part's corner, so that corner is added back to the
        // position.
        CopyPixels(dst, x + part.x, y + part.y, SubView(src, part));
        return;
    }
    const Rect target = Intersect(Offset(Scale(part, factor), x, y), Bounds(dst));
    for (int row = target.y; row < target.y + target.height; ++row) {
        // With factor 3 and y = 10, rows 10 to 12 read source row 0; clipping keeps row - y from
        // going negative.
        const std::uint32_t* from_row = Row(src, (row - y) / factor);
        std::uint32_t* to = Row(dst, row);
        for (int column = target.x; column < target.x + target.width; ++column)
            to[column] = from_row[(column - x) / factor];
    }
}

bool PixelsDiffer(PixelView a, PixelView b) {
    // Row by row, because a stride wider than the view leaves pixels between rows that must not
    // count.
    for (int y = 0; y < a.height; ++y) {
        if (std::memcmp(Row(a, y), Row(b, y), sizeof(std::uint32_t) * a.width) != 0) return true;
    }
    return false;
}

}  // namespace widgets
