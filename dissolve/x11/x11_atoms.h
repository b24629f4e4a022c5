// The atoms the windows use, interned in one round trip: asked for all at
// once, and answered once they are wanted.
#pragma once

#include <xcb/xcb.h>

#include <array>

namespace toolkit::x11 {

struct Atoms {
    xcb_atom_t wm_protocols;
    xcb_atom_t wm_delete_window;
    xcb_atom_t net_wm_name;
    xcb_atom_t utf8_string;
    xcb_atom_t net_wm_icon;
    xcb_atom_t net_wm_pid;
    xcb_atom_t net_wm_state;
    xcb_atom_t net_wm_state_skip_taskbar;
    xcb_atom_t net_wm_state_skip_pager;
    xcb_atom_t net_wm_state_above;
    xcb_atom_t net_wm_state_maximized_vert;
    xcb_atom_t net_wm_state_maximized_horz;
    xcb_atom_t net_wm_state_fullscreen;
    xcb_atom_t net_wm_state_shaded;
    xcb_atom_t net_wm_desktop;
    xcb_atom_t net_wm_window_type;
    xcb_atom_t net_wm_window_type_normal;
    xcb_atom_t net_wm_window_type_dialog;
    xcb_atom_t motif_wm_hints;
    xcb_atom_t net_active_window;
};

class Connection;

using AtomCookies = std::array<xcb_intern_atom_cookie_t, sizeof(Atoms) / sizeof(xcb_atom_t)>;
AtomCookies RequestAtoms(Connection& x);
Atoms ReceiveAtoms(Connection& x, const AtomCookies& cookies);

}  // namespace toolkit::x11
