// Keyboard focus order: controls are visited by tab position, ties in the
// order they were added; controls that cannot take the focus (hidden ones,
// labels) are passed over. Tab goes forward, Shift+Tab back, both wrap.
#pragma once

#include <cstddef>
#include <optional>
#include <span>

namespace toolkit {

struct TabStop {
    int tab_index;
    bool can_focus;
};

// The control that gets the focus when the window is shown.
std::optional<std::size_t> FirstTabStop(std::span<const TabStop> stops);

// The control after (or before) `from`; from the start (or end) when nothing
// has the focus. Nothing when no control can take the focus.
std::optional<std::size_t> NextTabStop(std::span<const TabStop> stops,
                                       std::optional<std::size_t> from, bool backward);

}  // namespace toolkit
