// The windowing layer the dissolve window stands on: one window with push
// buttons, labels, picture areas and timers, driven by events on one thread.
//
// Positions and sizes are in twips (15 to a pixel at 96 dots per inch).
// Controls are added while the window is being defined, before run(); the
// window owns them and they live as long as it does. Events are callbacks
// (on_click, on_paint, on_tick, on_load) set by the window's code.
//
// The desktop build implements this in software (dissolve/soft) over a
// display backend (dissolve/x11, and dissolve/null for tests); a native
// Windows build implements it over user32.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "dissolve/raster/gdi.h"

namespace toolkit {

inline constexpr int kTwipsPerPixel = 15;

struct TwipsRect {
    int left;
    int top;
    int width;
    int height;
};

struct Font {
    std::string face;  // the designed face; the layer picks an installed stand-in
    double points;
    bool bold;
};

// A stored picture: the bytes of a BMP file (BITMAPFILEHEADER, BITMAPINFO,
// bits), as built into the program.
using StoredPicture = std::span<const std::uint8_t>;

class PushButton {
public:
    virtual ~PushButton() = default;
    std::function<void()> on_click;
};

class Label {
public:
    virtual ~Label() = default;
};

class PictureArea {
public:
    virtual ~PictureArea() = default;
    std::function<void()> on_click;
    // Raised each time the layer has put the stored picture back into an
    // uncovered part of a picture area without a persistent image.
    std::function<void()> on_paint;

    // The device context of the inner area (inside the border), origin at its
    // top-left corner. With a persistent image it refers to the off-screen
    // bitmap, also while the area is hidden; otherwise it draws to the screen.
    virtual HDC dc() = 0;
    // The inner area in pixels.
    virtual int scale_width() const = 0;
    virtual int scale_height() const = 0;
};

class Timer {
public:
    virtual ~Timer() = default;
    std::function<void()> on_tick;
    // May be set at any time; setting it on while on keeps it running.
    virtual void set_enabled(bool enabled) = 0;
    // For a timer whose ticks would change nothing: it stays as it is, on
    // or off, but raises no ticks, so the program is not woken for it.
    // Busy again, it ticks on its old schedule.
    virtual void set_idle(bool idle) = 0;
};

struct WindowProperties {
    std::string title;
    TwipsRect rect;      // screen position and size
    StoredPicture icon;  // 32 x 32, 16 colours
    Font font;           // the default font of the window's push buttons
    // What the window asks or tells, as screen readers announce it.
    std::string accessible_name;
};

struct PushButtonProperties {
    TwipsRect rect;
    std::string caption;
    int tab_index;
};

struct LabelProperties {
    TwipsRect rect;
    std::string caption;  // drawn centred
    Font font;
    bool border;  // a single black line
};

struct PictureAreaProperties {
    TwipsRect rect;         // outer size, border included
    StoredPicture picture;  // drawn from the inner top-left, cut at the edges
    int tab_index;
    bool visible;
    bool persistent_image;
    // What the picture shows, as screen readers name it.
    std::string accessible_name = {};
};

struct TimerProperties {
    int interval_ms;
    bool enabled;
};

// A borderless window without title bar or taskbar button, at a fixed place.
class Window {
public:
    virtual ~Window() = default;
    // Runs once, before the window is first shown.
    std::function<void()> on_load;

    // The device context of the client area.
    virtual HDC dc() = 0;

    virtual PushButton& add_push_button(const PushButtonProperties& properties) = 0;
    virtual Label& add_label(const LabelProperties& properties) = 0;
    virtual PictureArea& add_picture_area(const PictureAreaProperties& properties) = 0;
    virtual Timer& add_timer(const TimerProperties& properties) = 0;

    // Raises Load, shows the window with the focus on the visible control of
    // the lowest tab position, and dispatches events until end(). Exceptions
    // thrown by event handlers propagate out of run() unchanged. Returns 0,
    // the program's exit status, once end() was called, also from Load
    // (then the window is never shown); where end() ends the process
    // itself, run() never returns.
    virtual int run() = 0;
    // Ends the program: no further event is raised. The software toolkit
    // returns from run(); the Windows build flushes the standard streams and
    // ends the process with status 0 (ExitProcess) without returning.
    virtual void end() = 0;
};

class Platform {
public:
    virtual ~Platform() = default;
    virtual std::unique_ptr<Window> create_window(const WindowProperties& properties) = 0;
    // Shows `message` in a message box and writes it to standard error.
    virtual void report_error(const std::string& message) = 0;
};

// The platform of this build. Throws RuntimeError ("No display: ...") when there
// is no display to show windows on.
std::unique_ptr<Platform> CreatePlatform();

inline int TwipsToPixels(int twips) {
    return twips / kTwipsPerPixel;
}

}  // namespace toolkit
