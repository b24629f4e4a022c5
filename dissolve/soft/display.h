// What the software toolkit needs of a display: one small interface that
// each display backend (X11 for the desktop, a null one for tests)
// implements in its own folder. The toolkit draws every window itself into
// a surface of 32-bit XRGB pixels; the backend only shows it, tells what the
// user did as neutral input events, and keeps the time.
//
// All coordinates are device pixels: window-relative for events and
// presented rectangles, screen-relative for a window's place.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "dissolve/raster/raster_surface.h"
#include "dissolve/soft/accessibility.h"
#include "dissolve/toolkit/toolkit.h"
#include "dissolve/widgets/ink.h"

namespace toolkit {

using TimePoint = std::chrono::steady_clock::time_point;

// The keys the toolkit answers; every other key is Other.
enum class Key { Tab, Space, Enter, Escape, Other };

struct KeyEvent {
    Key key;
    bool pressed;          // false when released
    bool shift;            // Shift held, or the key was the shifted Tab
    bool other_modifiers;  // Control, Alt or a logo key held
    bool repeat;           // an auto-repeat of a key already down
};

// The left button only; other buttons are not reported.
struct PointerEvent {
    enum class Kind { Press, Release, Motion };
    Kind kind;
    int x;
    int y;
};

// A part of the window the display lost and the toolkit must draw again.
struct ExposeEvent {
    raster::Rect area;
};

struct FocusEvent {
    bool gained;
};

using InputEvent = std::variant<KeyEvent, PointerEvent, ExposeEvent, FocusEvent>;

// What a native window is for; the backend tells the window manager.
enum class WindowRole {
    // Borderless, fixed in place and size, no taskbar or pager entry.
    Main,
    // A titled dialog at the given place, neither resizable nor minimisable.
    ErrorBox,
};

struct NativeWindowProperties {
    WindowRole role;
    std::string title;
    raster::Rect rect;       // on the screen, in device pixels
    raster::PixelView icon;  // empty for none; copied by the backend
};

// One window on the display; hidden until shown.
class DisplayWindow {
public:
    virtual ~DisplayWindow() = default;
    // The window's whole image, which the toolkit draws into: the memory the
    // display shows from where it can be, so that drawing needs no image of
    // its own and presenting no copy of it. Lives as long as the window;
    // what it holds at first is undefined.
    virtual raster::PixelView canvas() = 0;
    // Maps the window and gives it the keyboard focus; returns once it is on
    // the screen, so that what is presented next is seen, with the moment it
    // was first seen there.
    virtual TimePoint show() = 0;
    // Shows `changed` of the canvas on the screen; before the window is
    // shown, in what it shows from the moment it appears. The canvas may be
    // drawn into again once this returns.
    virtual void present(raster::Rect changed) = 0;
    // The next event of this window, or nothing once `deadline` has passed.
    // Without a deadline, waits for an event.
    virtual std::optional<InputEvent> wait_event(std::optional<TimePoint> deadline) = 0;
    // Offers the shown window to assistive tools when one may be listening;
    // `host` must outlive this window. Backends without them ignore it.
    virtual void expose_accessible(const AccessibleTree& /*tree*/, AccessibleHost& /*host*/) {}
    // Tells the tools that the host's focus or activation may have changed.
    virtual void accessible_state_changed() {}
};

class Display {
public:
    virtual ~Display() = default;
    virtual std::unique_ptr<DisplayWindow> create_window(
        const NativeWindowProperties& properties) = 0;
    // The clock timers count by: steady, never set back.
    virtual TimePoint now() const = 0;
    // Device pixels per logical pixel (96 dots per inch): 1, or a whole
    // factor on high-density screens.
    virtual int scale() const = 0;
    // Lowers the scale to `most` where it is higher (never below 1), so that
    // a window fits the screen; text rendered afterwards follows it.
    virtual void limit_scale(int most) = 0;
    // The screen's size in device pixels.
    virtual raster::Rect screen() const = 0;
    // `text` (UTF-8; invalid bytes show as U+FFFD) in `font` at the display's
    // scale, as an ink mask as tall as the font's line. Throws RuntimeError
    // when no face for the font is installed.
    virtual widgets::Ink render_text(const Font& font, const std::string& text) = 0;
};

}  // namespace toolkit
