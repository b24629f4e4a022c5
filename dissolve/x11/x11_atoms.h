// The atoms the windows use, interned in one round trip.
#pragma once

#include <X11/Xlib.h>

namespace toolkit::x11 {

struct Atoms {
    Atom wm_protocols;
    Atom wm_delete_window;
    Atom net_wm_name;
    Atom utf8_string;
    Atom net_wm_icon;
    Atom net_wm_pid;
    Atom net_wm_state;
    Atom net_wm_state_skip_taskbar;
    Atom net_wm_state_skip_pager;
    Atom net_wm_state_above;
    Atom net_wm_state_maximized_vert;
    Atom net_wm_state_maximized_horz;
    Atom net_wm_state_fullscreen;
    Atom net_wm_state_shaded;
    Atom net_wm_desktop;
    Atom net_wm_window_type;
    Atom net_wm_window_type_normal;
    Atom net_wm_window_type_dialog;
    Atom motif_wm_hints;
    Atom net_active_window;
};

Atoms InternAtoms(::Display* display);

}  // namespace toolkit::x11
