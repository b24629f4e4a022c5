#include "dissolve/x11/x11_window.h"

#include <X11/XKBlib.h>
#include <X11/keysym.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "dissolve/runtime_error.h"
#include "dissolve/widgets/colors.h"
#include "dissolve/x11/x11_display.h"
#include "dissolve/x11/x11_window_hints.h"

namespace toolkit::x11 {

namespace {

constexpr long kEventMask = ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask |
                            ButtonReleaseMask | Button1MotionMask | FocusChangeMask |
                            StructureNotifyMask;

OwnedWindow MakeWindow(::Display* x, const X11Visual& visual,
                       const NativeWindowProperties& properties) {
    XSetWindowAttributes attributes{};
    attributes.background_pixel = visual.pixel(widgets::kButtonFace);
    attributes.event_mask = kEventMask;
    // A visual other than the root's needs its own colormap and border.
    attributes.colormap = visual.colormap;
    attributes.border_pixel = 0;
    const raster::Rect r = properties.rect;
    const ::Window window = XCreateWindow(
        x, DefaultRootWindow(x), r.x, r.y, static_cast<unsigned>(r.width),
        static_cast<unsigned>(r.height), 0, visual.depth, InputOutput, visual.visual,
        CWBackPixel | CWEventMask | CWColormap | CWBorderPixel, &attributes);
    if (!window)
        throw RuntimeError("The X server made no window \"" + properties.title + "\".");
    return {x, window};
}

Key KeyOf(KeySym symbol) {
    switch (symbol) {
        case XK_Tab:
        case XK_ISO_Left_Tab:
        case XK_KP_Tab:
            return Key::Tab;
        case XK_space:
        case XK_KP_Space:
            return Key::Space;
        case XK_Return:
        case XK_KP_Enter:
            return Key::Enter;
        case XK_Escape:
            return Key::Escape;
        default:
            return Key::Other;
    }
}

timespec Remaining(TimePoint deadline) {
    const auto left = std::max(deadline - std::chrono::steady_clock::now(),
                               std::chrono::steady_clock::duration::zero());
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
    return {static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
}

// The earlier of a wait and a timeout in milliseconds (-1 for none).
std::optional<timespec> Earlier(std::optional<timespec> wait, int timeout_ms) {
    if (timeout_ms < 0) return wait;
    const timespec timeout{timeout_ms / 1000, (timeout_ms % 1000) * 1'000'000L};
    if (!wait || timeout.tv_sec < wait->tv_sec ||
        (timeout.tv_sec == wait->tv_sec && timeout.tv_nsec < wait->tv_nsec))
        return timeout;
    return wait;
}

}  // namespace

X11Window::X11Window(X11Display& display, const NativeWindowProperties& properties)
    : display_(display),
      x_(display.connection()),
      window_(MakeWindow(x_, display.visual(), properties)),
      gc_(x_, XCreateGC(x_, window_.get(), 0, nullptr)),
      image_(x_, display.visual().visual, display.visual().depth, properties.rect.width,
             properties.rect.height, true) {
    SetWindowHints(x_, window_.get(), display.atoms(), properties);
}

TimePoint X11Window::show() {
    if (first_frame_) XSetWindowBackgroundPixmap(x_, window_.get(), first_frame_.get());
    XMapRaised(x_, window_.get());
    // The window is on the screen once it is mapped and exposed.
    XEvent exposed;
    XWindowEvent(x_, window_.get(), ExposureMask, &exposed);
    const TimePoint seen = display_.now();
    shown_ = true;
    if (first_frame_) {
        // The server has drawn the first frame itself; what is lost later is
        // drawn again by the toolkit.
        XSetWindowBackground(x_, window_.get(), display_.visual().pixel(widgets::kButtonFace));
        first_frame_.reset();
        // The canvas is drawn into again only once the server no longer
        // reads it as the background.
        if (std::exchange(first_frame_shared_, false)) XSync(x_, False);
    } else {
        XPutBackEvent(x_, &exposed);
    }
    // Auto-repeat then sends presses without releases between them. Asked
    // for once the first frame is up, which it would only delay: no key
    // reaches the window before it is shown.
    XkbSetDetectableAutoRepeat(x_, True, nullptr);
    // Asked for also without a window manager, which would give none; a
    // window manager that has given it already is not disturbed by this.
    XSetInputFocus(x_, window_.get(), RevertToParent, CurrentTime);
    return seen;
}

void X11Window::present(raster::Rect changed) {
    if (shown_) {
        image_.put(window_.get(), gc_.get(), changed);
        return;
    }
    if (!first_frame_) {
        first_frame_ = OwnedPixmap(x_, image_.create_shared_pixmap(window_.get()));
        first_frame_shared_ = static_cast<bool>(first_frame_);
        const raster::PixelView size = image_.canvas();
        if (!first_frame_shared_)
            first_frame_ = OwnedPixmap(
                x_, XCreatePixmap(x_, window_.get(), static_cast<unsigned>(size.width),
                                  static_cast<unsigned>(size.height),
                                  static_cast<unsigned>(display_.visual().depth)));
    }
    // A shared pixmap already shows what was drawn.
    if (!first_frame_shared_) image_.put(first_frame_.get(), gc_.get(), changed);
}

std::optional<InputEvent> X11Window::wait_event(std::optional<TimePoint> deadline) {
    for (;;) {
        while (XPending(x_) > 0) {
            XEvent event;
            XNextEvent(x_, &event);
            if (auto translated = translate(event)) return translated;
        }
        std::optional<timespec> left;
        if (deadline) {
            left = Remaining(*deadline);
            if (left->tv_sec == 0 && left->tv_nsec == 0) return std::nullopt;
        }
        std::vector<pollfd> fds{{ConnectionNumber(x_), POLLIN, 0}};
        if (accessibility_) left = Earlier(left, accessibility_->prepare(fds));
        const int ready = ppoll(fds.data(), fds.size(), left ? &*left : nullptr, nullptr);
        if (ready < 0 && errno != EINTR)
            throw RuntimeError(Sentence(std::string("waiting for the X server's events failed: ") +
                                        std::strerror(errno)));
        if (accessibility_) {
            accessibility_->dispatch(&fds[1]);
            return std::nullopt;
        }
        if (ready == 0) return std::nullopt;
        // Readable: XPending reads it; a closed connection ends in Xlib's I/O error handler.
    }
}

std::optional<InputEvent> X11Window::translate(XEvent& event) {
    if (event.xany.window != window_.get()) return std::nullopt;
    switch (event.type) {
        case Expose: {
            const XExposeEvent& e = event.xexpose;
            return ExposeEvent{{e.x, e.y, e.width, e.height}};
        }
        case ButtonPress:
        case ButtonRelease:
            if (event.xbutton.button != Button1) return std::nullopt;
            return PointerEvent{
                event.type == ButtonPress ? PointerEvent::Kind::Press : PointerEvent::Kind::Release,
                event.xbutton.x, event.xbutton.y};
        case MotionNotify:
            return PointerEvent{PointerEvent::Kind::Motion, event.xmotion.x, event.xmotion.y};
        case KeyPress:
        case KeyRelease:
            return translate_key(event.xkey);
        case FocusIn:
        case FocusOut:
            if (event.xfocus.detail == NotifyPointer) return std::nullopt;
            return FocusEvent{event.type == FocusIn};
        case ClientMessage:
            // A close request from the window manager reads as Escape.
            if (event.xclient.message_type == display_.atoms().wm_protocols &&
                static_cast<Atom>(event.xclient.data.l[0]) == display_.atoms().wm_delete_window)
                return KeyEvent{Key::Escape, true, false, false, false};
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

bool X11Window::is_auto_repeat_release(const XKeyEvent& release) {
    // Without detectable auto-repeat a repeat is a release and a press at the
    // same moment.
    if (XEventsQueued(x_, QueuedAfterReading) == 0) return false;
    XEvent next;
    XPeekEvent(x_, &next);
    return next.type == KeyPress && next.xkey.keycode == release.keycode &&
           next.xkey.time == release.time;
}

namespace {

// Latin-1, as XLookupString gives a key's text, as UTF-8.
std::string Utf8Of(const char* latin1, int length) {
    std::string text;
    for (int i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(latin1[i]);
        if (c < 0x80) {
            text += static_cast<char>(c);
        } else {
            text += static_cast<char>(0xC0 | (c >> 6));
            text += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return text;
}

}  // namespace

bool X11Window::taken_by_tools(const XKeyEvent& event, KeySym symbol, const std::string& text) {
    if (!accessibility_) return false;
    const QuadrelA11yKey key{event.type == KeyPress,
                             static_cast<unsigned>(symbol),
                             event.keycode,
                             event.state,
                             static_cast<unsigned>(event.time),
                             text.c_str()};
    return accessibility_->key_taken(key);
}

std::optional<InputEvent> X11Window::translate_key(XKeyEvent& event) {
    KeySym symbol = NoSymbol;
    // Through the keyboard map with the modifiers held: Shift+Tab may be
    // ISO_Left_Tab.
    char latin1[16];
    const int length = XLookupString(&event, latin1, sizeof latin1, &symbol, nullptr);
    const bool pressed = event.type == KeyPress;
    if (!pressed && is_auto_repeat_release(event)) return std::nullopt;
    // A screen reader hears each key first, and a key it takes (its own
    // commands) does nothing here.
    if (taken_by_tools(event, symbol, Utf8Of(latin1, length))) return std::nullopt;
    const bool repeat = pressed && !keys_down_.insert(event.keycode).second;
    if (!pressed) keys_down_.erase(event.keycode);
    const bool shift = (event.state & ShiftMask) != 0 || symbol == XK_ISO_Left_Tab;
    const bool other = (event.state & (ControlMask | Mod1Mask | Mod4Mask)) != 0;
    return KeyEvent{KeyOf(symbol), pressed, shift, other, repeat};
}

}  // namespace toolkit::x11
