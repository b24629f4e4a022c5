/*
 * Picks the visual, depth and colormap that windows are created with, and turns RGB colours into
 * pixel values for that visual. ChooseVisual searches the screen's visuals through FindVisual, and
 * the colour masks of the one it takes are stored in X11Visual, where pixel() later uses them
 * without asking the server.
 */
#include "dissolve/x11/x11_visual.h"

#include <bit>
#include <optional>
#include <string>

#include "dissolve/runtime_error.h"
#include "dissolve/x11/x11_connection.h"

namespace toolkit::x11 {

namespace {

const char* ClassName(int visual_class) {
    switch (visual_class) {
        case XCB_VISUAL_CLASS_STATIC_GRAY:
            return "StaticGray";
        case XCB_VISUAL_CLASS_GRAY_SCALE:
            return "GrayScale";
        case XCB_VISUAL_CLASS_STATIC_COLOR:
            return "StaticColor";
        case XCB_VISUAL_CLASS_PSEUDO_COLOR:
            return "PseudoColor";
        case XCB_VISUAL_CLASS_TRUE_COLOR:
            return "TrueColor";
        default:
            return "DirectColor";
    }
}

// `channel` (0..255) placed under `mask`, its top bits kept.
unsigned long Place(std::uint32_t channel, unsigned long mask) {
    // An empty mask has no lowest set bit, and the shift computed from it would be as wide as the
    // type, which is undefined.
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    // With mask 0xF800, shift is 11 and bits is 5: channel 200 becomes 200 >> 3 = 25, then 25 <<
    // 11 = 0xC800.
    return ((channel >> (8 - std::min(bits, 8))) << shift) & mask;
}

X11Visual VisualOf(const xcb_visualtype_t& type, std::uint8_t depth, xcb_colormap_t colormap) {
    return {type.visual_id, depth, colormap, type.red_mask, type.green_mask, type.blue_mask};
}

// The screen's visual of this id, or with `deepest_true_color` the deepest
// TrueColor one; with its depth.
std::optional<std::pair<xcb_visualtype_t, std::uint8_t>> FindVisual(const xcb_screen_t& screen,
                                                                    xcb_visualid_t id,
                                                                    bool deepest_true_color) {
    // The depth is kept beside the visual because xcb lists visuals under their depth and the
    // visual itself does not record it.
    std::optional<std::pair<xcb_visualtype_t, std::uint8_t>> found;
    for (auto depths = xcb_screen_allowed_depths_iterator(&screen); depths.rem;
         xcb_depth_next(&depths)) {
        for (auto types = xcb_depth_visuals_iterator(depths.data); types.rem;
             xcb_visualtype_next(&types)) {
            const xcb_visualtype_t& type = *types.data;
            const bool wanted = deepest_true_color
                                    ? type._class == XCB_VISUAL_CLASS_TRUE_COLOR &&
                                          (!found || depths.data->depth > found->second)
                                    : type.visual_id == id;
            if (wanted) found.emplace(type, depths.data->depth);
        }
    }
    return found;
}

}  // namespace

unsigned long X11Visual::pixel(std::uint32_t rgb) const {
    // With 5-6-5 masks, 0xFF8000 gives 0xF800 for red, 0x0400 for green and 0 for blue: 0xFC00.
    return Place(rgb >> 16 & 0xFF, red_mask) | Place(rgb >> 8 & 0xFF, green_mask) |
           Place(rgb & 0xFF, blue_mask);
}

X11Visual ChooseVisual(Connection& x) {
    const xcb_screen_t& screen = x.screen();
    const auto standard = FindVisual(screen, screen.root_visual, false);
    // A TrueColor default is taken even where a deeper visual exists, since the root's depth and
    // default colormap already fit it.
    if (standard && standard->first._class == XCB_VISUAL_CLASS_TRUE_COLOR)
        return VisualOf(standard->first, screen.root_depth, screen.default_colormap);
    const auto deepest = FindVisual(screen, 0, true);
    if (!deepest)
        throw RuntimeError("The screen of the display \"" + x.name() +
                           "\" offers no TrueColor visual, only " +
                           ClassName(standard ? standard->first._class : -1) + " at " +
                           std::to_string(screen.root_depth) +
                           " bits, and the window cannot show its pictures on that.");
    // A window's colormap must belong to the window's visual, or the server refuses to create it;
    // the default one belongs to the root's.
    const xcb_colormap_t colormap = x.new_id();
    xcb_create_colormap(x.get(), XCB_COLORMAP_ALLOC_NONE, colormap, screen.root,
                        deepest->first.visual_id);
    return VisualOf(deepest->first, deepest->second, colormap);
}

}  // namespace toolkit::x11
