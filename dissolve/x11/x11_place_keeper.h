// Keeps the main window where the program put it. Its hints ask every
// window manager not to move, resize, maximise or iconify it
// (x11_window_hints.h), but not every one listens, and another client may
// move or unmap it directly. So whenever the window's events tell of a
// change, the keeper asks for it back: its place and size, none of the
// maximised, fullscreen or shaded states, the desktop it was first
// given, and mapped again once unmapped. It acts only on the window's own
// events, from the event loop: no timer, no polling.
#pragma once

#include <xcb/xcb.h>

#include <initializer_list>
#include <optional>

#include "dissolve/raster/raster_surface.h"
#include "dissolve/x11/x11_atoms.h"

namespace toolkit::x11 {

class Connection;

class PlaceKeeper {
public:
    // `place` is on the screen, where the window was made. The window must
    // select structure and property changes.
    PlaceKeeper(Connection& x, xcb_window_t window, const Atoms& atoms, raster::Rect place);

    // Answers one of the window's events; ignores every other.
    void handle(const xcb_generic_event_t& event);

private:
    void keep_place();
    void put_back();
    void keep_states();
    void keep_desktop();
    raster::Rect current_place() const;
    // A client message to the window manager about this window.
    void ask(xcb_atom_t message, std::initializer_list<std::uint32_t> data);

    Connection& x_;
    xcb_window_t window_;
    const Atoms& atoms_;
    const raster::Rect place_;  // the one place and size kept
    // The wrong place last put back from: a window manager that refuses
    // tells it again, and is not asked again for it.
    std::optional<raster::Rect> put_back_from_;
    std::optional<std::uint32_t> desktop_;  // the first the window manager gave it
};

}  // namespace toolkit::x11
