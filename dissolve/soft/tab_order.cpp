#include "dissolve/soft/tab_order.h"

#include <utility>

namespace toolkit {

namespace {

using Key = std::pair<int, std::size_t>;  // tab position, then order of adding

Key KeyOf(std::span<const TabStop> stops, std::size_t i) {
    return {stops[i].tab_index, i};
}

// The focusable stop whose key is the least above `bound` (or the greatest
// below it when `backward`); with no bound, the least (greatest) of all.
std::optional<std::size_t> Nearest(std::span<const TabStop> stops, std::optional<Key> bound,
                                   bool backward) {
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < stops.size(); ++i) {
        if (!stops[i].can_focus) continue;
        const Key key = KeyOf(stops, i);
        if (bound && (backward ? key >= *bound : key <= *bound)) continue;
        if (!best || (backward ? key > KeyOf(stops, *best) : key < KeyOf(stops, *best))) best = i;
    }
    return best;
}

}  // namespace

std::optional<std::size_t> FirstTabStop(std::span<const TabStop> stops) {
    return Nearest(stops, std::nullopt, false);
}

std::optional<std::size_t> NextTabStop(std::span<const TabStop> stops,
                                       std::optional<std::size_t> from, bool backward) {
    if (from) {
        if (auto next = Nearest(stops, KeyOf(stops, *from), backward)) return next;
    }
    return Nearest(stops, std::nullopt, backward);
}

}  // namespace toolkit
