#include "dissolve/user32/place_keeper.h"

namespace user32 {

namespace {

constexpr UINT kPutBack = WM_APP;      // posted: puts the window back at its place
constexpr UINT kRestore = WM_APP + 1;  // posted: shows the window normal again

bool MovesSizesOrMaximizes(WPARAM command) {
    switch (command & 0xFFF0) {  // the low four bits are the system's own
        case SC_MOVE:
        case SC_SIZE:
        case SC_MAXIMIZE:
            return true;
        default:
            return false;
    }
}

}  // namespace

std::optional<LRESULT> PlaceKeeper::answer(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_WINDOWPOSCHANGING:
            keep_place(*reinterpret_cast<WINDOWPOS*>(lparam));
            return DefWindowProcW(window_, message, wparam, lparam);
        case WM_WINDOWPOSCHANGED:
            // Wine 10 gives the window a window manager's fullscreen size
            // without asking first.
            if (!IsIconic(window_) && !at_place()) PostMessageW(window_, kPutBack, 0, 0);
            return std::nullopt;
        case WM_SYSCOMMAND:
            if (!MovesSizesOrMaximizes(wparam)) return std::nullopt;
            // Wine asks for SC_MAXIMIZE once a window manager has maximised
            // the X window: refused, that one is put back too.
            PostMessageW(window_, kPutBack, 0, 0);
            return 0;
        case WM_SIZE:
            if (wparam == SIZE_MINIMIZED || wparam == SIZE_MAXIMIZED)
                PostMessageW(window_, kRestore, 0, 0);
            return std::nullopt;
        case WM_ACTIVATE:
            watch_for_iconify(LOWORD(wparam) == WA_INACTIVE);
            return std::nullopt;
        case kPutBack:
            put_back();
            return 0;
        case kRestore:
            restore();
            return 0;
        default:
            return std::nullopt;
    }
}

void PlaceKeeper::keep_place(WINDOWPOS& position) {
    const bool moved =
        !(position.flags & SWP_NOMOVE) && (position.x != place_.left || position.y != place_.top);
    const bool sized = !(position.flags & SWP_NOSIZE) &&
                       (position.cx != place_.width || position.cy != place_.height);
    // Minimised, it is shown normal again at once (WM_SIZE).
    if (IsIconic(window_) || (!moved && !sized)) return;
    position.x = place_.left;
    position.y = place_.top;
    position.cx = place_.width;
    position.cy = place_.height;
    // A change a window manager made has moved the X window already; Wine
    // moves it back only when asked outside the X event it is answering.
    PostMessageW(window_, kPutBack, 0, 0);
}

bool PlaceKeeper::at_place() const {
    RECT now;
    return GetWindowRect(window_, &now) && now.left == place_.left && now.top == place_.top &&
           now.right - now.left == place_.width && now.bottom - now.top == place_.height;
}

void PlaceKeeper::put_back() {
    // Without the minimise box: Wine rereads the styles for its hints here.
    const bool watching = (GetWindowLongPtrW(window_, GWL_STYLE) & WS_MINIMIZEBOX) != 0;
    watch_for_iconify(false);
    // Also where the place is kept already: Wine then takes the X window
    // back to it, out of any maximised or fullscreen state.
    SetWindowPos(window_, nullptr, place_.left, place_.top, place_.width, place_.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    watch_for_iconify(watching);
}

void PlaceKeeper::restore() {
    watch_for_iconify(false);
    ShowWindow(window_, SW_RESTORE);
}

// Wine tells the program that a window manager iconified the window only by
// SC_MINIMIZE, and only to a window with a minimise box. A box at all times
// would let Wine offer minimising in its hints and call the window a normal
// one, which openbox then leaves without the keyboard at its start. So the
// window has the box only while inactive: a window manager moves the focus
// away from a window it iconifies before it marks it iconic (openbox,
// fluxbox and xfwm4 do), and Wine reads the styles for its hints only when
// the window is shown or moved, both done without the box.
void PlaceKeeper::watch_for_iconify(bool watching) {
    const LONG_PTR style = GetWindowLongPtrW(window_, GWL_STYLE);
    const LONG_PTR wanted = watching ? style | WS_MINIMIZEBOX : style & ~WS_MINIMIZEBOX;
    if (wanted != style) SetWindowLongPtrW(window_, GWL_STYLE, wanted);
}

}  // namespace user32
