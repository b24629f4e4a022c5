// A window of the software toolkit: drawn by this layer into a surface and
// shown on a display through one native window.
//
// Its surface is the form with the push buttons and picture areas over it,
// drawn straight into the display window's canvas, and is what gets shown.
// The form holds the background and the labels, and is what the window's own
// dc() draws on; drawing on it shows wherever no button or picture area
// covers it. The form gets a window-sized image of its own only when dc() is
// first drawn on or read from: until then it would hold nothing but what the
// surface is drawn from anyway, and the start is quicker without it.
// When the window is shown or a part of it uncovered it draws that part
// anew; graphics drawn through the device contexts there are then gone.
//
// Assistive tools see the window through the display (see accessibility.h):
// its controls in the order added, then its labels.
//
// The event loop comes in parts, start(), handle() and fire_due_timers(), so
// that a test can drive the window with events and time of its own; run()
// puts them together over the display.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "dissolve/raster/gdi_handles.h"
#include "dissolve/soft/control.h"
#include "dissolve/soft/display.h"
#include "dissolve/soft/soft_label.h"
#include "dissolve/soft/surface.h"
#include "dissolve/soft/tab_order.h"
#include "dissolve/toolkit/toolkit.h"
#include "dissolve/toolkit/window_timers.h"

namespace toolkit {

class SoftWindow final : public Window, private AccessibleHost {
public:
    // `display` must outlive the window. Throws RuntimeError when the
    // display cannot make the window or the icon cannot be read.
    SoftWindow(Display& display, const WindowProperties& properties);
    // The native window goes first, while the controls it reports on live.
    ~SoftWindow() override { native_.reset(); }

    HDC dc() override { return client_dc_.get(); }
    PushButton& add_push_button(const PushButtonProperties& properties) override;
    Label& add_label(const LabelProperties& properties) override;
    PictureArea& add_picture_area(const PictureAreaProperties& properties) override;
    Timer& add_timer(const TimerProperties& properties) override;
    void end() override { ended_ = true; }
    bool ended() const { return ended_; }

    int run() override;

    // Raises Load and, unless that ended the window, shows it with the focus
    // on the first tab stop, draws it whole, starts the timers and offers it
    // to assistive tools.
    void start();
    // Answers one event and presents what it changed.
    void handle(const InputEvent& event);
    // Raises the tick of every timer due by the display's clock, earliest
    // first, presenting after each.
    void fire_due_timers();
    // The earliest deadline of a running timer.
    std::optional<TimePoint> next_deadline() const;
    // Clicks what assistive tools asked to click since the last call.
    void run_queued_clicks();

private:
    int focused_node() const override { return focus_ ? static_cast<int>(*focus_) : -1; }
    bool active() const override { return active_; }
    void queue_click(int node) override;
    AccessibleTree accessible_tree() const;

    void on_key(const KeyEvent& event);
    void on_pointer(const PointerEvent& event);

    void redraw(widgets::Rect area);
    void redraw(Control& control);
    // Puts back what the controls store within `area`, then draws them all.
    void draw_controls(raster::PixelView screen, widgets::Rect area);
    raster::PixelView make_form();
    void draw_form(raster::PixelView form, widgets::Rect area);
    void reveal_form(raster::Rect r);
    void present();

    Control* control_at(int x, int y) const;
    void move_focus(std::optional<std::size_t> to);
    std::vector<TabStop> tab_stops() const;
    Control* focused() const;
    void press(Control* control, bool pressed);

    Display& display_;
    int scale_;
    Font font_;
    widgets::Rect rect_;  // on the screen, device pixels
    std::unique_ptr<DisplayWindow> native_;
    Surface surface_;
    std::optional<Surface> form_;  // made by make_form()
    raster::UniqueDc client_dc_;

    std::vector<std::unique_ptr<Control>> controls_;  // in the order added, the last on top
    std::vector<std::unique_ptr<SoftLabel>> labels_;
    WindowTimers timers_{[this] { return display_.now(); }};
    std::string accessible_name_;
    std::vector<AccessibleNode> control_nodes_;  // one for each of controls_
    std::vector<AccessibleNode> label_nodes_;
    std::vector<std::size_t> queued_clicks_;

    std::optional<std::size_t> focus_;
    Control* mouse_held_ = nullptr;  // the control the left button went down on
    Control* key_held_ = nullptr;    // the button Space went down on
    bool started_ = false;  // presents go out from the start on
    bool active_ = false;  // the window has the keyboard focus
    bool ended_ = false;
};

}  // namespace toolkit
