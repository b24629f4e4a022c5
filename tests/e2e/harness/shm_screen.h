// What is on the screen, read through a shared-memory image (MIT-SHM): the
// server copies the pixels into memory it shares with the harness and answers
// with a few bytes, so that a read costs about the same for a large window
// as for a small one, where a plain GetImage sends every pixel over the
// connection (about 0.5 ms for the dissolve window, 0.1 ms for xmessage's).
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <chrono>

#include "tests/e2e/expect/image.h"

namespace e2e {

class ShmScreen {
public:
    // Throws std::runtime_error where the server shares no memory.
    explicit ShmScreen(Display* display);
    ~ShmScreen();
    ShmScreen(const ShmScreen&) = delete;
    ShmScreen& operator=(const ShmScreen&) = delete;

    // `area` in root coordinates, within the screen. `read_at` gets the
    // moment the server's answer arrived: what the copy shows was on the
    // screen by then.
    Image capture(const Rect& area, std::chrono::steady_clock::time_point* read_at);

private:
    Display* display_;
    XShmSegmentInfo segment_{};
    XImage* screen_image_ = nullptr;  // the whole screen, over the segment
};

}  // namespace e2e
