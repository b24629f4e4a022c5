// What is really on the screen: pixels read back from the root window, so
// that whatever covers a program's window is seen as the user would see it.
#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <functional>

#include "tests/e2e/expect/image.h"

namespace e2e {

class Screen {
public:
    explicit Screen(Display* display) : display_(display) {}

    // `area` in root coordinates. `read_at`, if given, gets the moment the
    // server's copy arrived: what it shows was on the screen by then.
    Image capture(const Rect& area, std::chrono::steady_clock::time_point* read_at = nullptr) const;

    // Captures `area` every few milliseconds until `done` accepts it; returns
    // the last capture and whether it was accepted.
    struct Wait {
        bool satisfied;
        Image last;
        std::chrono::milliseconds waited;
    };
    Wait wait_until(const Rect& area, const std::function<bool(const Image&)>& done,
                    std::chrono::milliseconds timeout) const;
    Wait wait_for(const Rect& area, const Image& expected, std::chrono::milliseconds timeout) const;

    // Reads the screen's pixels through the masks of `visual` rather than
    // those of the root's: on a palette screen, for windows drawn in a
    // TrueColor visual of their own.
    void decode_as(const Visual* visual) { visual_ = visual; }

private:
    Display* display_;
    const Visual* visual_ = nullptr;
};

// The pixels of `shot`, read through the masks of `visual` where given, else
// through its own.
Image ImageOf(XImage& shot, const Visual* visual = nullptr);

// `inner` moved by the origin of `outer`: a window-relative rectangle on screen.
Rect Offset(const Rect& inner, const Rect& outer);

}  // namespace e2e
