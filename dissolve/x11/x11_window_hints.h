// What a window tells the window manager before it is mapped. The main
// window: no decoration and no functions in the Motif hints (so it cannot be
// moved, resized, minimised or maximised, not even with Alt+drag), no taskbar
// or pager entry, its icon, its fixed place (USPosition) and size (minimum =
// maximum), a name and class, and that it takes the keyboard focus. The error
// box: a titled dialog that can be moved and closed, but not resized.
#pragma once

#include <xcb/xcb.h>

#include "dissolve/soft/display.h"
#include "dissolve/x11/x11_atoms.h"

namespace toolkit::x11 {

class Connection;

void SetWindowHints(Connection& x, xcb_window_t window, const Atoms& atoms,
                    const NativeWindowProperties& properties);

}  // namespace toolkit::x11
