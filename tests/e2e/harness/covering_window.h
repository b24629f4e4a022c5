// A plain window of the harness's own, mapped over part of the screen and
// removed again: it makes the server expose whatever lies below it.
#pragma once

#include <X11/Xlib.h>

#include "tests/e2e/expect/image.h"

namespace e2e {

class CoveringWindow {
public:
    // Maps a window of one colour at `area`, above everything (override-redirect,
    // so no manager moves it), and returns once the server has it.
    CoveringWindow(Display* display, const Rect& area, std::uint32_t rgb);
    ~CoveringWindow();  // unmaps and destroys it
    CoveringWindow(const CoveringWindow&) = delete;
    CoveringWindow& operator=(const CoveringWindow&) = delete;

private:
    Display* display_;
    Window window_;
};

}  // namespace e2e
