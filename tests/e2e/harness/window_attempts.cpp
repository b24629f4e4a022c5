#include "tests/e2e/harness/window_attempts.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <initializer_list>
#include <string>

#include "tests/e2e/harness/poll.h"

namespace e2e {

namespace {

constexpr long kAdd = 1;
constexpr long kFromPager = 2;        // a request's source: a tool acting for the user
constexpr long kMoveByKeyboard = 10;  // _NET_WM_MOVERESIZE's direction

Atom AtomOf(Display* display, const char* name) {
    return XInternAtom(display, name, False);
}

// A client message about `window` to the window manager, as pagers and
// tools like wmctrl send them.
void AskWindowManager(Display* display, Window window, const char* type,
                      std::initializer_list<long> data) {
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = AtomOf(display, type);
    message.xclient.format = 32;
    std::copy(data.begin(), data.end(), message.xclient.data.l);
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &message);
    XSync(display, False);
}

void WithAlt(DesktopSession& session, KeySym key) {
    session.input.key(XK_Alt_L, true);
    session.input.press_key(key);
    session.input.key(XK_Alt_L, false);
}

// Right and down, then Enter: a keyboard move or resize carried through.
void ArrowsThenEnter(DesktopSession& session) {
    for (int step = 0; step < 5; ++step) {
        session.input.press_key(XK_Right);
        session.input.press_key(XK_Down);
    }
    session.input.press_key(XK_Return);
}

// Alt held, `button` pressed at the grip and dragged down and right.
void AltDrag(DesktopSession& session, Window window, int grip_x, int grip_y, unsigned button) {
    const Rect placed = session.windows.geometry(window);
    const int x = placed.x + grip_x;
    const int y = placed.y + grip_y;
    session.input.move(x, y);
    session.input.key(XK_Alt_L, true);
    session.input.button(button, true);
    for (int step = 1; step <= 10; ++step) session.input.move(x + 12 * step, y + 9 * step);
    session.input.button(button, false);
    session.input.key(XK_Alt_L, false);
}

WindowAttempt AltKey(const char* name, KeySym key) {
    return {name, true, [key](DesktopSession& session, Window) { WithAlt(session, key); }};
}

WindowAttempt AltKeyThenArrows(const char* name, KeySym key) {
    return {name, true, [key](DesktopSession& session, Window) {
                WithAlt(session, key);
                ArrowsThenEnter(session);
            }};
}

WindowAttempt StateRequest(const char* name, const char* first, const char* second = nullptr) {
    return {name, false, [first, second](DesktopSession& session, Window window) {
                Display* display = session.server.display();
                AskWindowManager(
                    display, window, "_NET_WM_STATE",
                    {kAdd, static_cast<long>(AtomOf(display, first)),
                     second ? static_cast<long>(AtomOf(display, second)) : 0, kFromPager});
            }};
}

// How a window manager takes the keyboard from a window and gives it back,
// told by the window's focus events, and the windows it maps meanwhile, such
// as a menu; read on a connection of its own.
class KeyboardGrabs {
public:
    KeyboardGrabs(const std::string& display_name, Window window)
        : display_(XOpenDisplay(display_name.c_str())) {
        if (!display_) return;
        XSelectInput(display_, window, FocusChangeMask);
        XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
        XSync(display_, False);
    }
    ~KeyboardGrabs() {
        if (display_) XCloseDisplay(display_);
    }
    KeyboardGrabs(const KeyboardGrabs&) = delete;
    KeyboardGrabs& operator=(const KeyboardGrabs&) = delete;

    // Until a window is mapped and the keyboard is taken: a menu is open.
    void wait_for_menu() {
        bool mapped = false;
        wait([&](const XEvent& event) {
            mapped = mapped || event.type == MapNotify;
            return mapped && grabbed_;
        });
    }
    // Until the keyboard has been given back and taken again, as a menu
    // item starts a keyboard move.
    void wait_for_next_grab() {
        bool released = false;
        wait([&](const XEvent&) {
            released = released || !grabbed_;
            return released && grabbed_;
        });
    }
    // Until the keyboard is given back.
    void wait_for_release() {
        wait([&](const XEvent&) { return !grabbed_; });
    }

private:
    // Reads events until `done` holds after one, for at most kWait.
    template <typename Done>
    void wait(Done done) {
        if (!display_) return;
        PollUntil(
            [&] {
                while (XPending(display_) > 0) {
                    XEvent event;
                    XNextEvent(display_, &event);
                    if (event.type == FocusOut && event.xfocus.mode == NotifyGrab) grabbed_ = true;
                    if (event.type == FocusIn && event.xfocus.mode == NotifyUngrab)
                        grabbed_ = false;
                    if (done(event)) return true;
                }
                return false;
            },
            kWait);
    }

    // A bound on a loaded machine, not a measure; reached where the manager
    // offers no move for the window.
    static constexpr std::chrono::seconds kWait{5};
    Display* display_;
    bool grabbed_ = false;
};

// The window menu's Move carried through by keys: right, right, down and
// Enter. Between the menu giving the keyboard back and the move taking it,
// keys reach the window instead, so each step waits for the manager.
WindowAttempt MenuMove(const char* name) {
    return {name, true, [](DesktopSession& session, Window window) {
                KeyboardGrabs grabs(session.server.display_name(), window);
                WithAlt(session, XK_space);
                grabs.wait_for_menu();
                session.input.press_key(XK_m);
                grabs.wait_for_next_grab();
                for (const KeySym key : {XK_Right, XK_Right, XK_Down, XK_Return})
                    session.input.press_key(key);
                grabs.wait_for_release();
                session.input.press_key(XK_Escape);  // a menu left open
            }};
}

// The window menu opened with Alt+Space, an item chosen by `keys`, and
// Escape for a menu left open on an item that is greyed out.
WindowAttempt MenuItem(const char* name, std::vector<KeySym> keys) {
    return {name, true, [keys](DesktopSession& session, Window) {
                WithAlt(session, XK_space);
                for (const KeySym key : keys) session.input.press_key(key);
                session.input.press_key(XK_Escape);
            }};
}

}  // namespace

std::vector<WindowAttempt> CommonAttempts(int grip_x, int grip_y) {
    return {
        {"Alt+drag", true,
         [=](DesktopSession& session, Window window) {
             AltDrag(session, window, grip_x, grip_y, Button1);
         }},
        {"Alt+right-drag", true,
         [=](DesktopSession& session, Window window) {
             AltDrag(session, window, grip_x, grip_y, Button3);
         }},
        AltKeyThenArrows("Alt+F7 and arrows (move)", XK_F7),
        AltKeyThenArrows("Alt+F8 and arrows (resize)", XK_F8),
        AltKey("Alt+F9 (iconify)", XK_F9),
        AltKey("Alt+F10 (maximise)", XK_F10),
        AltKey("Alt+F11 (fullscreen)", XK_F11),
        {"another client moves and resizes it", false,
         [](DesktopSession& session, Window window) {
             XMoveResizeWindow(session.server.display(), window, 20, 30, 500, 300);
             XSync(session.server.display(), False);
         }},
        {"_NET_MOVERESIZE_WINDOW", false,
         [](DesktopSession& session, Window window) {
             constexpr long kPlaceAndSize = 0xF00;  // x, y, width and height given
             AskWindowManager(session.server.display(), window, "_NET_MOVERESIZE_WINDOW",
                              {kPlaceAndSize | kFromPager << 12, 10, 10, 500, 300});
         }},
        {"_NET_WM_MOVERESIZE by keyboard", false,
         [](DesktopSession& session, Window window) {
             const Rect placed = session.windows.geometry(window);
             AskWindowManager(session.server.display(), window, "_NET_WM_MOVERESIZE",
                              {placed.x + 10, placed.y + 10, kMoveByKeyboard, 0, kFromPager});
             ArrowsThenEnter(session);
         }},
        StateRequest("_NET_WM_STATE maximised", "_NET_WM_STATE_MAXIMIZED_VERT",
                     "_NET_WM_STATE_MAXIMIZED_HORZ"),
        StateRequest("_NET_WM_STATE fullscreen", "_NET_WM_STATE_FULLSCREEN"),
        {"WM_CHANGE_STATE iconic", false,
         [](DesktopSession& session, Window window) {
             AskWindowManager(session.server.display(), window, "WM_CHANGE_STATE", {IconicState});
         }},
    };
}

std::vector<WindowAttempt> WindowMenuAttempts(WindowManager manager) {
    const WindowAttempt move = MenuMove("menu: Move");
    switch (manager) {
        case WindowManager::Openbox:
            return {MenuItem("menu: Iconify", {XK_n}), move};
        case WindowManager::Icewm:
            return {MenuItem("menu: Fullscreen", {XK_f}), move};
        case WindowManager::Xfwm4:
            return {move};
        case WindowManager::Fluxbox:  // its window menu is on the title bar only
            return {};
    }
    return {};
}

WindowAttempt ToAnotherDesktop() {
    return {
        "_NET_WM_DESKTOP to the second desktop", false, [](DesktopSession& session, Window window) {
            AskWindowManager(session.server.display(), window, "_NET_WM_DESKTOP", {1, kFromPager});
        }};
}

bool InNormalState(const WindowQuery& windows, Window window, const Rect& place) {
    if (!windows.viewable(window) || !(windows.geometry(window) == place)) return false;
    constexpr unsigned long kIconic = 3;
    const auto wm_state = windows.cardinals(window, "WM_STATE");  // none without a manager
    if (!wm_state.empty() && wm_state[0] == kIconic) return false;
    for (const char* state :
         {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ",
          "_NET_WM_STATE_FULLSCREEN", "_NET_WM_STATE_SHADED", "_NET_WM_STATE_HIDDEN"}) {
        if (windows.has_net_wm_state(window, state)) return false;
    }
    return true;
}

}  // namespace e2e
