// A native window on the X server: made with the hints that tell a window
// manager what it is (see x11_window_hints.h), shown with the keyboard focus,
// presented from the toolkit's surface, and read for its events.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "dissolve/soft/display.h"
#include "dissolve/x11/accessibility_link.h"
#include "dissolve/x11/x11_image.h"
#include "dissolve/x11/x11_keyboard.h"
#include "dissolve/x11/x11_place_keeper.h"
#include "dissolve/x11/x11_resource.h"

namespace toolkit::x11 {

class X11Display;

class X11Window final : public DisplayWindow {
public:
    X11Window(X11Display& display, const NativeWindowProperties& properties);
    X11Window(const X11Window&) = delete;
    X11Window& operator=(const X11Window&) = delete;

    // Shown with what was presented before, as its background: the server
    // draws the whole first frame as it maps the window, from the shared
    // canvas itself where it can.
    TimePoint show() override;
    raster::PixelView canvas() override { return image_.canvas(); }
    void present(raster::Rect changed) override;
    // Blocks on the connection until an event of this window or the
    // deadline, to the nanosecond ppoll offers; never polls. With assistive
    // tools linked it serves their main context too, and returns nothing
    // after each of their turns, so that clicks they queued run.
    std::optional<InputEvent> wait_event(std::optional<TimePoint> deadline) override;
    void expose_accessible(const AccessibleTree& tree, AccessibleHost& host) override {
        accessibility_ = AccessibilityLink::open(x_, tree, host);
    }
    void accessible_state_changed() override {
        if (accessibility_) accessibility_->state_changed();
    }

private:
    std::optional<InputEvent> translate(const xcb_generic_event_t& event);
    std::optional<InputEvent> translate_key(const xcb_key_press_event_t& event);
    bool is_auto_repeat_release(const xcb_key_release_event_t& release);
    bool taken_by_tools(const xcb_key_press_event_t& event, const KeyLookup& key);

    X11Display& display_;
    Connection& x_;
    OwnedWindow window_;
    OwnedGc gc_;
    X11Image image_;
    OwnedPixmap first_frame_;          // what is presented before the window is shown
    bool first_frame_shared_ = false;  // read by the server from the canvas itself
    bool shown_ = false;
    Keyboard keyboard_;
    std::set<unsigned> keys_down_;  // keycodes, to tell auto-repeats
    std::unique_ptr<AccessibilityLink> accessibility_;
    std::optional<PlaceKeeper> keeper_;  // the main window only: the error box may move
};

}  // namespace toolkit::x11
