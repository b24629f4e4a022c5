#include "dissolve/x11/x11_display.h"

#include <xcb/shm.h>

#include <algorithm>
#include <string>

#include "dissolve/toolkit/screen_scale.h"
#include "dissolve/x11/display_open.h"
#include "dissolve/x11/x11_window.h"
#include "dissolve/x11/xft_dpi.h"

namespace toolkit::x11 {

namespace {

// Longer than any resource string a desktop sets, in 32-bit units.
constexpr std::uint32_t kLongestResources = 1 << 20;

xcb_get_property_cookie_t RequestResources(Connection& x) {
    return xcb_get_property(x.get(), 0, x.root(), XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0,
                            kLongestResources);
}

double ReceiveDpi(Connection& x, xcb_get_property_cookie_t cookie) {
    const auto reply = x.answer(xcb_get_property_reply, cookie);
    if (!reply || reply->format != 8) return 0;
    const std::string resources(
        static_cast<const char*>(xcb_get_property_value(reply.get())),
        static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
    return XftDpi(resources.c_str());
}

}  // namespace

X11Display::X11Display() : x_(OpenDisplay()) {
    // Everything the windows need of the server asked for at once: the
    // answers come back in about one round trip, not one each. MIT-SHM's
    // is read as the first window's image is made.
    xcb_prefetch_extension_data(x_.get(), &xcb_shm_id);
    const AtomCookies atoms = RequestAtoms(x_);
    const xcb_get_property_cookie_t resources = RequestResources(x_);
    atoms_ = ReceiveAtoms(x_, atoms);
    scale_ = toolkit::ScaleForDpi(ReceiveDpi(x_, resources));
    visual_ = ChooseVisual(x_);
    glyphs_.emplace(scale_);
}

void X11Display::limit_scale(int most) {
    most = std::max(1, most);
    if (most >= scale_) return;
    scale_ = most;
    glyphs_.emplace(scale_);
}

std::unique_ptr<DisplayWindow> X11Display::create_window(const NativeWindowProperties& properties) {
    return std::make_unique<X11Window>(*this, properties);
}

raster::Rect X11Display::screen() const {
    const xcb_screen_t& screen = x_.screen();
    return {0, 0, screen.width_in_pixels, screen.height_in_pixels};
}

widgets::Ink X11Display::render_text(const Font& font, const std::string& text) {
    return glyphs_->render(font, text);
}

}  // namespace toolkit::x11
