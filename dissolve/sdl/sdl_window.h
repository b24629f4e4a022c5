// The window of the desktop build: an SDL window drawn in software.
//
// It keeps two window-sized images. The form holds the background and the
// labels, and is what the window's own dc() draws on; the screen is the form
// with the push buttons and picture areas over it, and is what gets shown.
// Drawing on the form shows wherever no button or picture area covers it.
// When the window is shown or uncovered it draws everything anew; graphics
// drawn through the device contexts since are then gone.
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <vector>

#include "dissolve/sdl/control.h"
#include "dissolve/sdl/framebuffer.h"
#include "dissolve/raster/gdi_handles.h"
#include "dissolve/sdl/sdl_handles.h"
#include "dissolve/sdl/sdl_label.h"
#include "dissolve/sdl/sdl_timer.h"
#include "dissolve/sdl/text_renderer.h"
#include "dissolve/toolkit/toolkit.h"
#include "dissolve/widgets/tab_order.h"

namespace toolkit::sdl {

using raster::UniqueBitmap;
using raster::UniqueDc;

class SdlWindow final : public Window {
public:
    // `text` must outlive the window. Throws RuntimeError when SDL cannot make
    // the window or the icon cannot be read.
    SdlWindow(const WindowProperties& properties, TextRenderer& text);

    HDC dc() override { return client_dc_.get(); }
    PushButton& add_push_button(const PushButtonProperties& properties) override;
    Label& add_label(const LabelProperties& properties) override;
    PictureArea& add_picture_area(const PictureAreaProperties& properties) override;
    Timer& add_timer(const TimerProperties& properties) override;
    void end() override { ended_ = true; }

    // Load, show, and dispatch events until end(); returns 0.
    int run();

private:
    SdlWindow(const WindowProperties& properties, TextRenderer& text, widgets::Rect rect);
    void set_icon(StoredPicture icon);
    void show();

    void dispatch(const SDL_Event& event);
    void on_window_event(const SDL_WindowEvent& event);
    void on_mouse_button(const SDL_MouseButtonEvent& event);
    void on_mouse_motion(const SDL_MouseMotionEvent& event);
    void on_key(const SDL_KeyboardEvent& event);
    // From the first frame on the screen on, the timers count.
    void start_timers();
    void fire_due_timers();
    std::optional<widgets::TimerSchedule::Clock::time_point> next_deadline() const;

    void redraw_all();
    void redraw(Control& control);
    void reveal_form(raster::Rect r);
    void present();

    Control* control_at(int x, int y) const;
    void move_focus(std::optional<std::size_t> to);
    std::vector<widgets::TabStop> tab_stops() const;
    Control* focused() const;
    void press(Control* control, bool pressed);

    WindowPtr window_;
    Font font_;
    TextRenderer& text_;
    Framebuffer screen_;
    std::vector<std::uint32_t> form_;
    raster::PixelView form_view_;
    UniqueDc client_dc_;

    std::vector<std::unique_ptr<Control>> controls_;  // in the order added, the last on top
    std::vector<std::unique_ptr<SdlLabel>> labels_;
    std::vector<std::unique_ptr<SdlTimer>> timers_;

    std::optional<std::size_t> focus_;
    Control* mouse_held_ = nullptr;  // the control the left button went down on
    Control* key_held_ = nullptr;    // the button Space went down on
    bool needs_redraw_ = false;
    bool ended_ = false;
};

}  // namespace toolkit::sdl
