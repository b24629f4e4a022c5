/*
 * Turns a fixed list of atom names into the server's atom numbers in two steps: one function sends
 * a request for each name without waiting, the other collects the replies into a struct. Names,
 * cookies and struct members are matched by position alone, so the three must keep one order.
 */
#include "dissolve/x11/x11_atoms.h"

#include <cstring>
#include <iterator>

#include "dissolve/x11/x11_connection.h"

namespace toolkit::x11 {

namespace {

// In the order of the members of Atoms.
constexpr const char* kNames[] = {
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
// A name added without its member, or a member without its name, fails to compile here; two
// entries swapped in one list still compile.
static_assert(std::size(kNames) == std::tuple_size_v<AtomCookies>);
static_assert(sizeof(Atoms) == sizeof(xcb_atom_t) * std::size(kNames));

}  // namespace

AtomCookies RequestAtoms(Connection& x) {
    AtomCookies cookies{};
    for (std::size_t i = 0; i < cookies.size(); ++i)
        cookies[i] = xcb_intern_atom(x.get(), 0, static_cast<std::uint16_t>(std::strlen(kNames[i])),
                                     kNames[i]);
    return cookies;
}

Atoms ReceiveAtoms(Connection& x, const AtomCookies& cookies) {
    xcb_atom_t atoms[std::tuple_size_v<AtomCookies>] = {};
    for (std::size_t i = 0; i < cookies.size(); ++i) {
        const auto reply = x.answer(xcb_intern_atom_reply, cookies[i]);
        // A request without a reply leaves its slot at 0, the value of XCB_ATOM_NONE.
        if (reply) atoms[i] = reply->atom;
    }
    Atoms named{};
    // Atoms holds nothing but xcb_atom_t members, so its bytes line up with the array's.
    std::memcpy(&named, atoms, sizeof named);
    return named;
}

}  // namespace toolkit::x11
