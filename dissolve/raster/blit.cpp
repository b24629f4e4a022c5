#include "dissolve/raster/blit.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "dissolve/raster/ternary_rop.h"

namespace raster {
namespace {

std::uint32_t* PixelAt(PixelView view, int x, int y) {
    return view.pixels + static_cast<std::ptrdiff_t>(y) * view.stride + x;
}

// `area` cut to the destination, and to the source placed at an offset of
// (dx, dy) from it when `clip_to_source`. Works in 64 bits: x + width may
// not fit an int.
Rect ClipArea(const BlitOperands& operands, bool clip_to_source) {
    const Rect& a = operands.area;
    std::int64_t left = std::max<std::int64_t>(a.x, 0);
    std::int64_t top = std::max<std::int64_t>(a.y, 0);
    std::int64_t right =
        std::min<std::int64_t>(std::int64_t{a.x} + a.width, operands.destination.width);
    std::int64_t bottom =
        std::min<std::int64_t>(std::int64_t{a.y} + a.height, operands.destination.height);
    if (clip_to_source) {
        const std::int64_t dx = std::int64_t{operands.source_x} - a.x;
        const std::int64_t dy = std::int64_t{operands.source_y} - a.y;
        left = std::max(left, -dx);
        top = std::max(top, -dy);
        right = std::min(right, operands.source.width - dx);
        bottom = std::min(bottom, operands.source.height - dy);
    }
    if (a.width <= 0 || a.height <= 0 || left >= right || top >= bottom) {
        return {0, 0, 0, 0};
    }
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
            static_cast<int>(bottom - top)};
}

// The address range [first, last) that a rectangle of `view` covers.
bool Overlap(PixelView a, Rect in_a, PixelView b, Rect in_b) {
    const auto range = [](PixelView view, Rect r) {
        const std::uint32_t* first = PixelAt(view, r.x, r.y);
        const std::uint32_t* last = PixelAt(view, r.x + r.width, r.y + r.height - 1);
        return std::pair{first, last};
    };
    const auto [a_first, a_last] = range(a, in_a);
    const auto [b_first, b_last] = range(b, in_b);
    const std::less<const std::uint32_t*> before;
    return before(a_first, b_last) && before(b_first, a_last);
}

// A copy of `r` of `view`, for a source that the blit would overwrite.
std::vector<std::uint32_t> CopyRect(PixelView view, Rect r) {
    std::vector<std::uint32_t> copy(static_cast<std::size_t>(r.width) *
                                    static_cast<std::size_t>(r.height));
    for (int row = 0; row < r.height; ++row) {
        std::memcpy(copy.data() + static_cast<std::size_t>(row) * r.width,
                    PixelAt(view, r.x, r.y + row),
                    static_cast<std::size_t>(r.width) * sizeof(std::uint32_t));
    }
    return copy;
}

// The pattern laid over the rows of `area`, anchored at the destination's
// origin: row k holds the pattern of area row k (and of every row a whole
// pattern height below it), `width` pixels from column area.x on. One
// period is laid pixel by pixel, the rest of the row by doubling copies.
struct LaidPattern {
    std::vector<std::uint32_t> pixels;
    std::size_t width = 0;
    int rows = 1;

    const std::uint32_t* Row(int area_row) const {
        return pixels.data() + static_cast<std::size_t>(area_row % rows) * width;
    }
};

LaidPattern LayPattern(const PixelImage& pattern, Rect area, std::size_t width) {
    LaidPattern laid;
    laid.width = width;
    laid.rows = std::min(pattern.height, area.height);
    laid.pixels.resize(static_cast<std::size_t>(laid.rows) * width);
    const std::size_t period = std::min(static_cast<std::size_t>(pattern.width), width);
    for (int k = 0; k < laid.rows; ++k) {
        const std::uint32_t* source_row =
            pattern.pixels.data() +
            static_cast<std::size_t>((area.y + k) % pattern.height) * pattern.width;
        std::uint32_t* out = laid.pixels.data() + static_cast<std::size_t>(k) * width;
        int column = area.x % pattern.width;
        for (std::size_t i = 0; i < period; ++i) {
            out[i] = source_row[column];
            column = column + 1 == pattern.width ? 0 : column + 1;
        }
        for (std::size_t done = period; done < width; done *= 2) {
            std::memcpy(out + done, out, std::min(done, width - done) * sizeof(std::uint32_t));
        }
    }
    return laid;
}

}  // namespace

Rect Blit(const BlitOperands& operands) {
    const RopOperands uses = OperandsOf(operands.rop_table);
    const Rect area = ClipArea(operands, uses.source);
    if (area.width == 0) {
        return area;
    }
    PixelView source = operands.source;
    Rect source_area{area.x + (operands.source_x - operands.area.x),
                     area.y + (operands.source_y - operands.area.y), area.width, area.height};
    std::vector<std::uint32_t> source_copy;
    if (uses.source && Overlap(source, source_area, operands.destination, area)) {
        source_copy = CopyRect(source, source_area);
        source = {source_copy.data(), area.width, area.height, area.width};
        source_area = {0, 0, area.width, area.height};
    }
    // A pattern whose width divides the tile repeats along each row from
    // one tile; any other is laid over the whole row.
    const std::size_t width = static_cast<std::size_t>(area.width);
    const bool tiled = uses.pattern && kPatternTileWidth % operands.pattern->width == 0;
    LaidPattern pattern;
    if (uses.pattern) {
        pattern = LayPattern(*operands.pattern, area, tiled ? kPatternTileWidth : width);
    }
    const RopRowKernel kernel =
        tiled ? TiledRowKernelFor(operands.rop_table) : RowKernelFor(operands.rop_table);
    for (int row = 0; row < area.height; ++row) {
        const std::uint32_t* source_row =
            uses.source ? PixelAt(source, source_area.x, source_area.y + row) : nullptr;
        const std::uint32_t* pattern_row = uses.pattern ? pattern.Row(row) : nullptr;
        kernel(operands.rop_table, PixelAt(operands.destination, area.x, area.y + row), source_row,
               pattern_row, width);
    }
    return area;
}

}  // namespace raster
