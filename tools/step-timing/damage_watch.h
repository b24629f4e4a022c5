// Watches the whole screen of an X server through the Damage extension:
// every drawing anywhere, and every top-level window mapped, reported in
// batches stamped with the moment they were read from the server.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <chrono>
#include <functional>
#include <vector>

#include "tests/e2e/expect/image.h"

namespace step_timing {

using Clock = std::chrono::steady_clock;

struct Batch {
    Clock::time_point read_at;           // the drawing happened at or before this
    std::vector<e2e::Rect> damaged;      // in root coordinates
    std::vector<e2e::Rect> mapped;       // top-level windows mapped, in order
    std::vector<Window> mapped_windows;  // the same windows
    std::vector<Window> destroyed;       // top-level windows destroyed
};

class DamageWatch {
public:
    explicit DamageWatch(Display* display);  // throws std::runtime_error without Damage
    ~DamageWatch();
    DamageWatch(const DamageWatch&) = delete;
    DamageWatch& operator=(const DamageWatch&) = delete;

    // Hands each batch to `on_batch` until it returns true (then true) or
    // `deadline` passes (then false).
    bool watch(Clock::time_point deadline, const std::function<bool(const Batch&)>& on_batch);
    // Drops whatever has been reported so far.
    void discard_pending();

private:
    Display* display_;
    int event_base_ = 0;
    Damage damage_ = 0;
};

bool Intersects(const e2e::Rect& a, const e2e::Rect& b);

}  // namespace step_timing
