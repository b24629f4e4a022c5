#include "dissolve/x11/x11_place_keeper.h"

#include <X11/Xatom.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace toolkit::x11 {

namespace {

constexpr long kRemoveState = 0;
constexpr long kFromApplication = 1;  // the source of a request, as the window manager reads it

bool Same(raster::Rect a, raster::Rect b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// A property's 32-bit items (Xlib hands them as longs); empty when unset.
std::vector<unsigned long> ReadLongs(::Display* display, ::Window window, Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> values;
    if (XGetWindowProperty(display, window, property, 0, 64, False, AnyPropertyType, &type, &format,
                           &count, &after, &data) == Success &&
        data != nullptr && format == 32) {
        const auto* longs = reinterpret_cast<const unsigned long*>(data);
        values.assign(longs, longs + count);
    }
    if (data != nullptr) XFree(data);
    return values;
}

}  // namespace

PlaceKeeper::PlaceKeeper(::Display* display, ::Window window, const Atoms& atoms,
                         raster::Rect place)
    : x_(display), window_(window), atoms_(atoms), place_(place) {}

void PlaceKeeper::handle(const XEvent& event) {
    if (event.xany.window != window_) return;
    switch (event.type) {
        case ConfigureNotify:
            keep_place();
            break;
        case UnmapNotify:
            // Iconified, or unmapped by another client. A window manager
            // reads the map request as one to show it again.
            XMapWindow(x_, window_);
            break;
        case PropertyNotify:
            if (event.xproperty.atom == atoms_.net_wm_state) keep_states();
            if (event.xproperty.atom == atoms_.net_wm_desktop) keep_desktop();
            break;
        default:
            break;
    }
}

void PlaceKeeper::keep_place() {
    const raster::Rect now = current_place();
    if (Same(now, place_)) {
        put_back_from_.reset();
        return;
    }
    if (put_back_from_ && Same(*put_back_from_, now)) return;
    put_back_from_ = now;
    put_back();
}

void PlaceKeeper::put_back() {
    XMoveResizeWindow(x_, window_, place_.x, place_.y, static_cast<unsigned>(place_.width),
                      static_cast<unsigned>(place_.height));
}

void PlaceKeeper::keep_states() {
    const std::vector<unsigned long> states = ReadLongs(x_, window_, atoms_.net_wm_state);
    bool removed = false;
    for (const Atom unwanted :
         {atoms_.net_wm_state_maximized_vert, atoms_.net_wm_state_maximized_horz,
          atoms_.net_wm_state_fullscreen, atoms_.net_wm_state_shaded}) {
        if (std::find(states.begin(), states.end(), unwanted) == states.end()) continue;
        ask(atoms_.net_wm_state, {kRemoveState, static_cast<long>(unwanted), 0, kFromApplication});
        removed = true;
    }
    // A window manager may refuse a new place while the window is maximised
    // or fullscreen: asked again after the states, in this order.
    if (removed) {
        put_back_from_.reset();
        put_back();
    }
}

void PlaceKeeper::keep_desktop() {
    const std::vector<unsigned long> desktop = ReadLongs(x_, window_, atoms_.net_wm_desktop);
    if (desktop.empty()) return;
    if (!desktop_) {
        desktop_ = static_cast<long>(desktop.front());
        return;
    }
    if (static_cast<long>(desktop.front()) != *desktop_)
        ask(atoms_.net_wm_desktop, {*desktop_, kFromApplication});
}

raster::Rect PlaceKeeper::current_place() const {
    XWindowAttributes attributes{};
    XGetWindowAttributes(x_, window_, &attributes);
    int x = 0, y = 0;
    ::Window child = None;
    XTranslateCoordinates(x_, window_, DefaultRootWindow(x_), 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}

void PlaceKeeper::ask(Atom message, std::initializer_list<long> data) {
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = window_;
    request.xclient.message_type = message;
    request.xclient.format = 32;
    std::copy(data.begin(), data.end(), request.xclient.data.l);
    XSendEvent(x_, DefaultRootWindow(x_), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &request);
}

}  // namespace toolkit::x11
