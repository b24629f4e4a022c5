/*
 * Drives one window by hand on a clock that moves only when told to. start() must come first: it
 * sets the window that input and timers go to and the moment from which advance_to() counts.
 */
#include "tests/soft/null_desk.h"

#include <stdexcept>

using toolkit::InputEvent;
using toolkit::KeyEvent;
using toolkit::PointerEvent;

void NullDesk::start(toolkit::Window& window) {
    window_ = dynamic_cast<toolkit::SoftWindow*>(&window);
    if (!window_) throw std::logic_error("not a window of the software toolkit");
    started_ = display_.now();
    window_->start();
}

void NullDesk::advance(std::chrono::steady_clock::duration by) {
    const toolkit::TimePoint until = display_.now() + by;
    // The deadline is asked for again after each firing, since a tick may set another or end the
    // window. With a tick every 50 ms, advancing by 120 fires at 50 and 100, then leaves the clock
    // at 120.
    for (auto deadline = window_->next_deadline();
         deadline && *deadline <= until && !window_->ended(); deadline = window_->next_deadline()) {
        display_.set_clock(*deadline);
        window_->fire_due_timers();
    }
    display_.set_clock(until);
}

void NullDesk::advance_to(std::chrono::steady_clock::duration at) {
    advance(started_ + at - display_.now());
}

void NullDesk::click(int x, int y) {
    send(PointerEvent{PointerEvent::Kind::Press, x, y});
    send(PointerEvent{PointerEvent::Kind::Release, x, y});
}

void NullDesk::key(toolkit::Key key, bool shift) {
    send(KeyEvent{key, true, shift, false, false});
    send(KeyEvent{key, false, shift, false, false});
}

// Nothing is clipped here, so the area must lie within the window.
e2e::Image NullDesk::shown(e2e::Rect area) {
    const raster::PixelView screen = native().screen();
    e2e::Image image(area.width, area.height);
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x)
            image.at(x, y) = screen.pixels[(area.y + y) * screen.stride + area.x + x];
    return image;
}
