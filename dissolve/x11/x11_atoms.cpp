#include "dissolve/x11/x11_atoms.h"

#include <iterator>

namespace toolkit::x11 {

Atoms InternAtoms(::Display* display) {
    // In the order of the members of Atoms.
    const char* names[] = {
        "WM_PROTOCOLS",
        "WM_DELETE_WINDOW",
        "_NET_WM_NAME",
        "UTF8_STRING",
        "_NET_WM_ICON",
        "_NET_WM_PID",
        "_NET_WM_STATE",
        "_NET_WM_STATE_SKIP_TASKBAR",
        "_NET_WM_STATE_SKIP_PAGER",
        "_NET_WM_STATE_ABOVE",
        "_NET_WM_STATE_MAXIMIZED_VERT",
        "_NET_WM_STATE_MAXIMIZED_HORZ",
        "_NET_WM_STATE_FULLSCREEN",
        "_NET_WM_STATE_SHADED",
        "_NET_WM_DESKTOP",
        "_NET_WM_WINDOW_TYPE",
        "_NET_WM_WINDOW_TYPE_NORMAL",
        "_NET_WM_WINDOW_TYPE_DIALOG",
        "_MOTIF_WM_HINTS",
        "_NET_ACTIVE_WINDOW",
    };
    static_assert(sizeof(Atoms) == std::size(names) * sizeof(Atom));
    Atoms atoms{};
    XInternAtoms(display, const_cast<char**>(names), static_cast<int>(std::size(names)), False,
                 reinterpret_cast<Atom*>(&atoms));
    return atoms;
}

}  // namespace toolkit::x11
