// A minimal Xlib program for testing the harness itself: one window at a
// given place that paints ProbePixel, reports each key on standard error,
// ends with status 3 on a mouse click (after reporting where) and with
// status 4 on Return.
//
//   probe_window X Y WIDTH HEIGHT [override-redirect] [undecorated] [skip-taskbar]
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "tests/e2e/probe_pattern.h"

namespace {

// Flags start at index 5, after the program's name and the four numbers. Their order is free, and
// an unknown one is ignored without a message.
bool HasFlag(int argc, char** argv, const char* flag) {
    for (int i = 5; i < argc; ++i)
        if (std::strcmp(argv[i], flag) == 0) return true;
    return false;
}

// Despite the name, the type is the caller's choice, and atoms and Motif hints are written this
// way too. The values are longs because Xlib expects that for format 32, whatever the size of a
// long.
void SetCardinals(Display* display, Window window, const char* property, const char* type,
                  const std::vector<long>& values) {
    XChangeProperty(display, window, XInternAtom(display, property, False),
                    XInternAtom(display, type, False), 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(values.data()),
                    static_cast<int>(values.size()));
}

// Four bytes a pixel with rows padded to 32 bits, so a row is width * 4 bytes; the 0 lets Xlib
// work that out. The memory comes from malloc because the image takes it over and Xlib would
// release it with free. XPutPixel takes care of the byte order.
XImage* MakePattern(Display* display, int width, int height) {
    auto* bits = static_cast<char*>(std::malloc(static_cast<std::size_t>(width) * height * 4));
    XImage* image =
        XCreateImage(display, DefaultVisual(display, DefaultScreen(display)), 24, ZPixmap, 0, bits,
                     static_cast<unsigned>(width), static_cast<unsigned>(height), 32, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) XPutPixel(image, x, y, e2e::ProbePixel(x, y));
    return image;
}

}  // namespace

// The statuses keep the outcomes apart for a test: 1 for no display, 2 for wrong usage, 3 for a
// click and 4 for Return.
int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(
            stderr, "usage: %s X Y WIDTH HEIGHT [override-redirect] [undecorated] [skip-taskbar]\n",
            argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    // atoi turns text that is no number into 0. That is fine for a position, but X refuses a
    // window of zero width or height.
    const int x = std::atoi(argv[1]), y = std::atoi(argv[2]);
    const int width = std::atoi(argv[3]), height = std::atoi(argv[4]);

    XSetWindowAttributes attributes{};
    attributes.override_redirect = HasFlag(argc, argv, "override-redirect");
    // Chosen at creation, so no event is missed between creating and mapping. StructureNotifyMask
    // is what brings the MapNotify used below.
    attributes.event_mask = ExposureMask | ButtonPressMask | KeyPressMask | StructureNotifyMask;
    const Window window =
        XCreateWindow(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(width),
                      static_cast<unsigned>(height), 0, CopyFromParent, InputOutput, CopyFromParent,
                      CWOverrideRedirect | CWEventMask, &attributes);
    XStoreName(display, window, "e2e probe");
    SetCardinals(display, window, "_NET_WM_PID", "CARDINAL", {static_cast<long>(getpid())});
    XSizeHints placement{};
    // Marks place and size as the user's wish, which managers generally respect instead of
    // choosing a place themselves.
    placement.flags = USPosition | USSize;
    placement.x = x;
    placement.y = y;
    placement.width = width;
    placement.height = height;
    XSetWMNormalHints(display, window, &placement);
    // The first value, 2, says that the decorations field is set; the third is that field, and 0
    // there asks for none.
    if (HasFlag(argc, argv, "undecorated"))
        SetCardinals(display, window, "_MOTIF_WM_HINTS", "_MOTIF_WM_HINTS", {2, 0, 0, 0, 0});
    // Written directly because the window is not mapped yet; once it is, a change of state has to
    // be requested from the window manager.
    if (HasFlag(argc, argv, "skip-taskbar"))
        SetCardinals(
            display, window, "_NET_WM_STATE", "ATOM",
            {static_cast<long>(XInternAtom(display, "_NET_WM_STATE_SKIP_TASKBAR", False))});

    XImage* pattern = MakePattern(display, width, height);
    const GC gc = XCreateGC(display, window, 0, nullptr);
    // Mapped after the properties are set and the pattern is ready, so a manager sees the hints
    // from the start and the first Expose can be answered.
    XMapWindow(display, window);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        switch (event.type) {
            // Setting the focus on a window that is not viewable is an X error, so it waits for
            // the mapping. Without a manager nobody else would give the window the focus.
            case MapNotify:
                XSetInputFocus(display, window, RevertToParent, CurrentTime);
                break;
            case Expose:
                // Source and target use the same coordinates, so repainting just the uncovered
                // part keeps the pattern aligned with the window's corner.
                XPutImage(display, window, gc, pattern, event.xexpose.x, event.xexpose.y,
                          event.xexpose.x, event.xexpose.y,
                          static_cast<unsigned>(event.xexpose.width),
                          static_cast<unsigned>(event.xexpose.height));
                break;
            case ButtonPress:
                std::fprintf(stderr, "button %u at %d,%d\n", event.xbutton.button, event.xbutton.x,
                             event.xbutton.y);
                return 3;
            case KeyPress: {
                // Index 0 is the key without modifiers, so Shift with Tab still gives Tab; Shift
                // itself is read from the event's state.
                const KeySym key = XLookupKeysym(&event.xkey, 0);
                // Pressing Shift is a key press of its own and would otherwise add a line before
                // "shift+Tab".
                if (IsModifierKey(key)) break;
                std::fprintf(stderr, "key %s%s\n", event.xkey.state & ShiftMask ? "shift+" : "",
                             XKeysymToString(key));
                // Checked after the report, so Return is printed too before the program ends.
                if (key == XK_Return) return 4;
                break;
            }
            default:
                break;
        }
    }
}
