// A desk for a window of the software toolkit on the null display: the test
// starts the window, sends it input and time, and reads what reached its
// (null) screen.
#pragma once

#include <chrono>
#include <memory>

#include "dissolve/null/null_display.h"
#include "dissolve/soft/soft_platform.h"
#include "dissolve/soft/soft_window.h"
#include "tests/e2e/expect/image.h"

using namespace std::chrono_literals;

class NullDesk {
public:
    explicit NullDesk(int scale = 1, raster::Rect screen = {0, 0, 1024, 768})
        : platform_(std::make_unique<toolkit::null::NullDisplay>(scale, screen)),
          display_(static_cast<toolkit::null::NullDisplay&>(platform_.display())) {}

    toolkit::SoftPlatform& platform() { return platform_; }
    toolkit::null::NullDisplay& display() { return display_; }

    // Loads and shows `window`; time counts from here.
    void start(toolkit::Window& window);
    toolkit::SoftWindow& window() { return *window_; }
    toolkit::null::NullWindow& native() { return *display_.window(display_.windows_made() - 1); }

    // Moves the clock on, raising every tick that falls due on the way at its
    // own deadline.
    void advance(std::chrono::steady_clock::duration by);
    // Moves the clock to `at` after start.
    void advance_to(std::chrono::steady_clock::duration at);

    void send(const toolkit::InputEvent& event) { window_->handle(event); }
    void click(int x, int y);
    void key(toolkit::Key key, bool shift = false);  // pressed and released

    // What the window's screen shows in `area` (window coordinates).
    e2e::Image shown(e2e::Rect area);

private:
    toolkit::SoftPlatform platform_;
    toolkit::null::NullDisplay& display_;
    toolkit::SoftWindow* window_ = nullptr;
    toolkit::TimePoint started_{};
};
