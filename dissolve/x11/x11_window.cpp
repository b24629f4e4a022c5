#include "dissolve/x11/x11_window.h"

#include <X11/keysym.h>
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

constexpr std::uint32_t kEventMask =
    XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE |
    XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_BUTTON_1_MOTION |
    XCB_EVENT_MASK_FOCUS_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;

OwnedWindow MakeWindow(Connection& x, const X11Visual& visual,
                       const NativeWindowProperties& properties) {
    const xcb_window_t window = x.new_id();
    // A visual other than the root's needs its own colormap and border; the
    // values in the order of their bits.
    const std::uint32_t values[] = {static_cast<std::uint32_t>(visual.pixel(widgets::kButtonFace)),
                                    0, kEventMask, visual.colormap};
    const raster::Rect r = properties.rect;
    xcb_create_window(
        x.get(), visual.depth, window, x.root(), static_cast<std::int16_t>(r.x),
        static_cast<std::int16_t>(r.y), static_cast<std::uint16_t>(r.width),
        static_cast<std::uint16_t>(r.height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, visual.id,
        XCB_CW_BACK_PIXEL | XCB_CW_BORDER_PIXEL | XCB_CW_EVENT_MASK | XCB_CW_COLORMAP, values);
    return {x, window};
}

OwnedGc MakeGc(Connection& x, xcb_drawable_t on) {
    const xcb_gcontext_t gc = x.new_id();
    xcb_create_gc(x.get(), gc, on, 0, nullptr);
    return {x, gc};
}

Key KeyOf(xcb_keysym_t symbol) {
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

void SetBackground(Connection& x, xcb_window_t window, std::uint32_t which, std::uint32_t value) {
    xcb_change_window_attributes(x.get(), window, which, &value);
}

bool IsPress(const xcb_key_press_event_t& event) {
    return TypeOf(event) == XCB_KEY_PRESS;
}

}  // namespace

X11Window::X11Window(X11Display& display, const NativeWindowProperties& properties)
    : display_(display),
      x_(display.connection()),
      window_(MakeWindow(x_, display.visual(), properties)),
      gc_(MakeGc(x_, window_.get())),
      image_(x_, display.visual(), properties.rect.width, properties.rect.height),
      keyboard_(x_) {
    SetWindowHints(x_, window_.get(), display.atoms(), properties);
    if (properties.role == WindowRole::Main)
        keeper_.emplace(x_, window_.get(), display.atoms(), properties.rect);
}

TimePoint X11Window::show() {
    const xcb_window_t window = window_.get();
    if (first_frame_) SetBackground(x_, window, XCB_CW_BACK_PIXMAP, first_frame_.get());
    const std::uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(x_.get(), window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    xcb_map_window(x_.get(), window);
    // The window is on the screen once it is mapped and exposed.
    Event exposed = x_.wait_for([window](const xcb_generic_event_t& event) {
        return TypeOf(event) == XCB_EXPOSE && As<xcb_expose_event_t>(event).window == window;
    });
    const TimePoint seen = display_.now();
    shown_ = true;
    if (first_frame_) {
        // The server has drawn the first frame itself; what is lost later is
        // drawn again by the toolkit.
        SetBackground(x_, window, XCB_CW_BACK_PIXEL,
                      static_cast<std::uint32_t>(display_.visual().pixel(widgets::kButtonFace)));
        first_frame_.reset();
        // The canvas is drawn into again only once the server no longer
        // reads it as the background.
        if (std::exchange(first_frame_shared_, false)) x_.sync();
    } else {
        x_.put_back(std::move(exposed));
    }
    // Asked for also without a window manager, which would give none; a
    // window manager that has given it already is not disturbed by this.
    xcb_set_input_focus(x_.get(), XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);
    // Asked for once the first frame is up, which it would only delay: no
    // key reaches the window before it is shown.
    keyboard_.request();
    x_.flush();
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
        if (!first_frame_shared_) {
            const xcb_pixmap_t pixmap = x_.new_id();
            xcb_create_pixmap(x_.get(), display_.visual().depth, pixmap, window_.get(),
                              static_cast<std::uint16_t>(size.width),
                              static_cast<std::uint16_t>(size.height));
            first_frame_ = OwnedPixmap(x_, pixmap);
        }
    }
    // A shared pixmap already shows what was drawn.
    if (!first_frame_shared_) image_.put(first_frame_.get(), gc_.get(), changed);
}

std::optional<InputEvent> X11Window::wait_event(std::optional<TimePoint> deadline) {
    for (;;) {
        while (Event event = x_.poll()) {
            if (auto translated = translate(*event)) return translated;
        }
        std::optional<timespec> left;
        if (deadline) {
            left = Remaining(*deadline);
            if (left->tv_sec == 0 && left->tv_nsec == 0) return std::nullopt;
        }
        // What the events' answers asked for goes out before the wait.
        x_.flush();
        std::vector<pollfd> fds{{x_.fd(), POLLIN, 0}};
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
        // Readable: poll() reads it; a closed connection ends the program
        // with a report.
    }
}

std::optional<InputEvent> X11Window::translate(const xcb_generic_event_t& event) {
    if (keeper_) keeper_->handle(event);
    const xcb_window_t window = window_.get();
    switch (TypeOf(event)) {
        case XCB_EXPOSE: {
            const auto& e = As<xcb_expose_event_t>(event);
            if (e.window != window) return std::nullopt;
            return ExposeEvent{{e.x, e.y, e.width, e.height}};
        }
        case XCB_BUTTON_PRESS:
        case XCB_BUTTON_RELEASE: {
            const auto& e = As<xcb_button_press_event_t>(event);
            if (e.event != window || e.detail != XCB_BUTTON_INDEX_1) return std::nullopt;
            return PointerEvent{TypeOf(event) == XCB_BUTTON_PRESS ? PointerEvent::Kind::Press
                                                                  : PointerEvent::Kind::Release,
                                e.event_x, e.event_y};
        }
        case XCB_MOTION_NOTIFY: {
            const auto& e = As<xcb_motion_notify_event_t>(event);
            if (e.event != window) return std::nullopt;
            return PointerEvent{PointerEvent::Kind::Motion, e.event_x, e.event_y};
        }
        case XCB_KEY_PRESS:
        case XCB_KEY_RELEASE: {
            const auto& e = As<xcb_key_press_event_t>(event);
            if (e.event != window) return std::nullopt;
            return translate_key(e);
        }
        case XCB_FOCUS_IN:
        case XCB_FOCUS_OUT: {
            const auto& e = As<xcb_focus_in_event_t>(event);
            if (e.event != window || e.detail == XCB_NOTIFY_DETAIL_POINTER) return std::nullopt;
            return FocusEvent{TypeOf(event) == XCB_FOCUS_IN};
        }
        case XCB_CLIENT_MESSAGE: {
            // A close request from the window manager reads as Escape.
            const auto& e = As<xcb_client_message_event_t>(event);
            if (e.window == window && e.format == 32 && e.type == display_.atoms().wm_protocols &&
                e.data.data32[0] == display_.atoms().wm_delete_window)
                return KeyEvent{Key::Escape, true, false, false, false};
            return std::nullopt;
        }
        case XCB_MAPPING_NOTIFY:
            keyboard_.request();
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

bool X11Window::is_auto_repeat_release(const xcb_key_release_event_t& release) {
    // An auto-repeat is a release and a press of the same key at the same
    // moment.
    const xcb_generic_event_t* next = x_.peek();
    if (!next || TypeOf(*next) != XCB_KEY_PRESS) return false;
    const auto& press = As<xcb_key_press_event_t>(*next);
    return press.detail == release.detail && press.time == release.time;
}

bool X11Window::taken_by_tools(const xcb_key_press_event_t& event, const KeyLookup& key) {
    if (!accessibility_) return false;
    const QuadrelA11yKey forwarded{IsPress(event), key.symbol, event.detail,
                                   event.state,    event.time, key.text.c_str()};
    return accessibility_->key_taken(forwarded);
}

std::optional<InputEvent> X11Window::translate_key(const xcb_key_press_event_t& event) {
    // Through the keyboard map with the modifiers held: Shift+Tab may be
    // ISO_Left_Tab.
    const KeyLookup key = keyboard_.lookup(event.detail, event.state);
    const bool pressed = IsPress(event);
    if (!pressed && is_auto_repeat_release(event)) return std::nullopt;
    // A screen reader hears each key first, and a key it takes (its own
    // commands) does nothing here.
    if (taken_by_tools(event, key)) return std::nullopt;
    const bool repeat = pressed && !keys_down_.insert(event.detail).second;
    if (!pressed) keys_down_.erase(event.detail);
    const bool shift = (event.state & XCB_MOD_MASK_SHIFT) != 0 || key.symbol == XK_ISO_Left_Tab;
    const bool other =
        (event.state & (XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4)) != 0;
    return KeyEvent{KeyOf(key.symbol), pressed, shift, other, repeat};
}

}  // namespace toolkit::x11
