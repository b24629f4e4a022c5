/*
 * Answers questions about windows by asking the X server afresh on each call; nothing is cached.
 * The searches hand a test to clients, which walks the window tree down from the root through
 * collect, while the process id, the states and the decoration hints are all read through
 * cardinals. Since a window may be gone by the time it is asked about, the lookups run under a
 * guard that silences X errors, and a vanished window gives an empty or false answer.
 */
#include "tests/e2e/harness/window_query.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>

#include "tests/e2e/harness/poll.h"
#include "tests/e2e/harness/process.h"

namespace e2e {
namespace {

// Windows can vanish between listing and asking; such errors are expected
// here and mean "no such window", not a failure of the test program.
int IgnoreErrors(Display*, XErrorEvent*) {
    return 0;
}

// Xlib's error handler is one per process, so it is swapped only for the guard's lifetime. Guards
// have to end in the reverse order of their making, as scopes do, or the wrong handler is put
// back.
class ErrorsIgnored {
public:
    explicit ErrorsIgnored(Display* display) : display_(display) {
        // Errors of requests sent earlier arrive now and still reach the handler they belong to.
        XSync(display_, False);
        previous_ = XSetErrorHandler(IgnoreErrors);
    }
    ~ErrorsIgnored() {
        // Waits for errors of the guarded requests, which would otherwise reach the restored
        // handler.
        XSync(display_, False);
        XSetErrorHandler(previous_);
    }

private:
    Display* display_;
    int (*previous_)(Display*, XErrorEvent*);
};

}  // namespace

std::vector<unsigned long> WindowQuery::cardinals(Window window, const char* property) const {
    ErrorsIgnored guard(display_);
    Atom type;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> values;
    // Asks for up to 4096 units of 32 bits, so a longer property is cut to its first 4096 values.
    // A property that is not set comes back with format 0 and gives an empty list, as do 8-bit and
    // 16-bit ones.
    if (XGetWindowProperty(display_, window, XInternAtom(display_, property, False), 0, 4096, False,
                           AnyPropertyType, &type, &format, &count, &after, &data) == Success &&
        data && format == 32) {
        const auto* longs =
            reinterpret_cast<const unsigned long*>(data);  // Xlib hands 32-bit items as longs
        values.assign(longs, longs + count);
    }
    if (data) XFree(data);
    return values;
}

// Depth first: a match is taken without looking inside it, a client that does not match is dropped
// with its children, and an unmarked window is searched further.
void WindowQuery::collect(Window parent, const std::function<bool(Window)>& match,
                          std::vector<Window>& found) const {
    Window root, parent_of;
    Window* children = nullptr;
    unsigned int count = 0;
    {
        ErrorsIgnored guard(display_);
        if (!XQueryTree(display_, parent, &root, &parent_of, &children, &count)) return;
    }
    for (unsigned int i = 0; i < count; ++i) {
        // An unmapped window hides its whole subtree, so nothing below it needs a look.
        if (!viewable(children[i])) continue;
        // A window manager marks its clients with WM_STATE; anything else is
        // a frame to look into, which may have a name of its own (icewm's do).
        if (match(children[i]))
            found.push_back(children[i]);
        else if (cardinals(children[i], "WM_STATE").empty())
            collect(children[i], match, found);
    }
    if (children) XFree(children);
}

std::vector<Window> WindowQuery::clients(const std::function<bool(Window)>& match) const {
    std::vector<Window> found;
    collect(DefaultRootWindow(display_), match, found);
    return found;
}

std::vector<Window> WindowQuery::windows_of(const Process& process) const {
    return clients([&](Window window) {
        const auto owner = pid(window);
        return owner && process.owns(*owner);
    });
}

std::vector<Window> WindowQuery::client_windows() const {
    return clients([&](Window window) { return pid(window).has_value() || !name(window).empty(); });
}

std::vector<Window> WindowQuery::windows_named(const std::string& wanted) const {
    return clients([&](Window window) { return name(window) == wanted; });
}

std::optional<Window> WindowQuery::wait_for_window_of(
    const Process& process, std::chrono::milliseconds timeout,
    const std::function<bool(Window)>& accept) const {
    std::optional<Window> found;
    PollUntil(
        [&] {
            // Of several accepted windows in one pass the last listed is kept; XQueryTree lists
            // siblings from bottom to top.
            for (const Window window : windows_of(process))
                if (!accept || accept(window)) found = window;
            return found.has_value();
        },
        timeout);
    return found;
}

Rect WindowQuery::geometry(Window window) const {
    ErrorsIgnored guard(display_);
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display_, window, &attributes)) return {};
    int x = 0, y = 0;
    Window child;
    // The attributes' own x and y are relative to the parent, which may be a frame. For a frame at
    // 100,50 and a client 4,24 inside it, translating the client's 0,0 gives 104,74.
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}

Window WindowQuery::frame(Window window) const {
    ErrorsIgnored guard(display_);
    // Climbs until the parent is the root. If a query fails on the way, the last window reached is
    // the answer.
    for (;;) {
        Window root, parent;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display_, window, &root, &parent, &children, &count)) return window;
        if (children) XFree(children);
        if (parent == root || parent == None) return window;
        window = parent;
    }
}

bool WindowQuery::viewable(Window window) const {
    ErrorsIgnored guard(display_);
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display_, window, &attributes) &&
           attributes.map_state == IsViewable;
}

bool WindowQuery::override_redirect(Window window) const {
    ErrorsIgnored guard(display_);
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display_, window, &attributes) && attributes.override_redirect;
}

std::optional<bool> WindowQuery::motif_decorations(Window window) const {
    // flags, functions, decorations, input mode, status; bit 1 of flags says
    // the decorations field is in use.
    const auto hints = cardinals(window, "_MOTIF_WM_HINTS");
    // Flags 2 with decorations 0 give false, flags 3 with decorations 1 give true, and flags 1
    // gives no answer whatever the third value is.
    if (hints.size() < 3 || !(hints[0] & 2)) return std::nullopt;
    return hints[2] != 0;
}

bool WindowQuery::has_net_wm_state(Window window, const char* state) const {
    const auto atoms = cardinals(window, "_NET_WM_STATE");
    return std::ranges::find(atoms, XInternAtom(display_, state, False)) != atoms.end();
}

std::string WindowQuery::name(Window window) const {
    ErrorsIgnored guard(display_);
    char* text = nullptr;
    std::string result;
    if (XFetchName(display_, window, &text) && text) result = text;
    if (text) XFree(text);
    return result;
}

std::optional<pid_t> WindowQuery::pid(Window window) const {
    const auto values = cardinals(window, "_NET_WM_PID");
    if (values.empty()) return std::nullopt;
    return static_cast<pid_t>(values[0]);
}

}  // namespace e2e

namespace e2e {

std::optional<pid_t> WindowQuery::focused_pid() const {
    Window window = None;
    int revert = 0;
    XGetInputFocus(display_, &window, &revert);
    // The focus may be on an inner window without a process id, so the search climbs towards the
    // root. It ends with no answer when nothing in particular has the focus, or when the parent is
    // the root, whose own property is not asked for.
    while (window != None && window != PointerRoot) {
        if (const auto owner = pid(window)) return owner;
        Window root, parent = None, *children = nullptr;
        unsigned int count = 0;
        {
            ErrorsIgnored guard(display_);
            if (!XQueryTree(display_, window, &root, &parent, &children, &count))
                return std::nullopt;
        }
        if (children) XFree(children);
        if (parent == root) return std::nullopt;
        window = parent;
    }
    return std::nullopt;
}

}  // namespace e2e
