/*
 * Undoes changes made to one window from outside. An event enters through handle(), which passes
 * it to the step for place, states or desktop. Each step reads the window's present condition back
 * from the server, since the event only says that something changed, and sends a request where
 * that differs from what is kept. A request that succeeds brings further events, and these find
 * nothing left to correct, so the exchange settles.
 */
#include "dissolve/x11/x11_place_keeper.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "dissolve/x11/x11_connection.h"

namespace toolkit::x11 {

namespace {

constexpr std::uint32_t kRemoveState = 0;
// The source of a request, as the window manager reads it.
constexpr std::uint32_t kFromApplication = 1;

// A property's 32-bit items; empty when unset.
std::vector<std::uint32_t> ReadCardinals(Connection& x, xcb_window_t window, xcb_atom_t property) {
    const auto reply =
        x.answer(xcb_get_property_reply,
                 xcb_get_property(x.get(), 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 64));
    // The server reports format 0 for an unset property, so this one test covers both that and
    // items of another width.
    if (!reply || reply->format != 32) return {};
    const auto* items = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // The length is in bytes: 12 bytes make 3 items.
    return {items, items + xcb_get_property_value_length(reply.get()) / 4};
}

// The window an event is of, for those the keeper answers; 0 for others.
xcb_window_t WindowOf(const xcb_generic_event_t& event) {
    switch (TypeOf(event)) {
        case XCB_CONFIGURE_NOTIFY:
            return As<xcb_configure_notify_event_t>(event).window;
        case XCB_UNMAP_NOTIFY:
            return As<xcb_unmap_notify_event_t>(event).window;
        case XCB_PROPERTY_NOTIFY:
            return As<xcb_property_notify_event_t>(event).window;
        default:
            return 0;
    }
}

}  // namespace

PlaceKeeper::PlaceKeeper(Connection& x, xcb_window_t window, const Atoms& atoms, raster::Rect place)
    : x_(x), window_(window), atoms_(atoms), place_(place) {}

void PlaceKeeper::handle(const xcb_generic_event_t& event) {
    // WindowOf gives 0 for event types not handled here, and 0 is no window's id, so those stop
    // here too.
    if (WindowOf(event) != window_) return;
    switch (TypeOf(event)) {
        case XCB_CONFIGURE_NOTIFY:
            keep_place();
            break;
        case XCB_UNMAP_NOTIFY:
            // Iconified, or unmapped by another client. A window manager
            // reads the map request as one to show it again.
            xcb_map_window(x_.get(), window_);
            break;
        case XCB_PROPERTY_NOTIFY: {
            const xcb_atom_t atom = As<xcb_property_notify_event_t>(event).atom;
            if (atom == atoms_.net_wm_state) keep_states();
            if (atom == atoms_.net_wm_desktop) keep_desktop();
            break;
        }
        default:
            break;
    }
}

// Asks once for each wrong place in a row. Moved from A to B, the window is asked back to A; told
// of B again, the keeper stays quiet, but a move on to C is asked back once more. Reaching A
// clears the memory, so a later move to B counts as new.
void PlaceKeeper::keep_place() {
    const raster::Rect now = current_place();
    if (now == place_) {
        put_back_from_.reset();
        return;
    }
    if (put_back_from_ && *put_back_from_ == now) return;
    put_back_from_ = now;
    put_back();
}

void PlaceKeeper::put_back() {
    // In the order of the mask's bits, as the protocol requires. A negative coordinate keeps its
    // bits through the cast: -5 goes as 0xFFFFFFFB and the server reads its low 16 bits as -5.
    const std::uint32_t values[] = {
        static_cast<std::uint32_t>(place_.x), static_cast<std::uint32_t>(place_.y),
        static_cast<std::uint32_t>(place_.width), static_cast<std::uint32_t>(place_.height)};
    xcb_configure_window(x_.get(), window_,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT,
                         values);
}

void PlaceKeeper::keep_states() {
    const std::vector<std::uint32_t> states = ReadCardinals(x_, window_, atoms_.net_wm_state);
    bool removed = false;
    for (const xcb_atom_t unwanted :
         {atoms_.net_wm_state_maximized_vert, atoms_.net_wm_state_maximized_horz,
          atoms_.net_wm_state_fullscreen, atoms_.net_wm_state_shaded}) {
        if (std::find(states.begin(), states.end(), unwanted) == states.end()) continue;
        // One message for each state: a window maximised both ways gets two, followed by a single
        // put_back().
        ask(atoms_.net_wm_state, {kRemoveState, unwanted, 0, kFromApplication});
        removed = true;
    }
    // A window manager may refuse a new place while the window is maximised
    // or fullscreen: asked again after the states, in this order.
    if (removed) {
        // Forgets the refused place, so that if the window is still there at the next configure
        // event, keep_place() asks again.
        put_back_from_.reset();
        put_back();
    }
}

void PlaceKeeper::keep_desktop() {
    const std::vector<std::uint32_t> desktop = ReadCardinals(x_, window_, atoms_.net_wm_desktop);
    if (desktop.empty()) return;
    // The first value read becomes the one kept. If that was 2 and the property later says 3, the
    // request carries 2; the change back to 2 then matches and asks nothing.
    if (!desktop_) {
        desktop_ = desktop.front();
        return;
    }
    if (desktop.front() != *desktop_) ask(atoms_.net_wm_desktop, {*desktop_, kFromApplication});
}

raster::Rect PlaceKeeper::current_place() const {
    // Both asked at once: one round trip.
    const auto geometry_asked = xcb_get_geometry(x_.get(), window_);
    // The geometry's own x and y are relative to the parent, which may be a window manager's
    // frame, so the window's corner is translated to the root instead.
    const auto place_asked = xcb_translate_coordinates(x_.get(), window_, x_.root(), 0, 0);
    const auto geometry = x_.answer(xcb_get_geometry_reply, geometry_asked);
    const auto place = x_.answer(xcb_translate_coordinates_reply, place_asked);
    // Without both replies the kept place is returned, which keep_place() takes as nothing to
    // correct.
    if (!geometry || !place) return place_;
    return {place->dst_x, place->dst_y, geometry->width, geometry->height};
}

// `data` may hold at most the five items of data32; those not given stay 0 from the
// initialisation. The event goes to the root window under the substructure masks because that is
// where a window manager listens for such requests.
void PlaceKeeper::ask(xcb_atom_t message, std::initializer_list<std::uint32_t> data) {
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.window = window_;
    request.type = message;
    request.format = 32;
    std::copy(data.begin(), data.end(), request.data.data32);
    xcb_send_event(x_.get(), 0, x_.root(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&request));
}

}  // namespace toolkit::x11
