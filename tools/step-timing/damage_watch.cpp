/*
 * Follows what changes on an X screen through events on the root window: Damage events for
 * drawing, and notices of its child windows being mapped or destroyed. watch() sleeps on the
 * connection, gathers the events at hand into a Batch with the time they were read, and lets the
 * callback decide whether to go on.
 */
#include "tools/step-timing/damage_watch.h"

#include <poll.h>

#include <stdexcept>

namespace step_timing {

// Rectangles that only share an edge do not intersect: x 0 with width 10 and x 10 fail at 10 < 10.
bool Intersects(const e2e::Rect& a, const e2e::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

DamageWatch::DamageWatch(Display* display) : display_(display) {
    int error_base = 0;
    if (!XDamageQueryExtension(display_, &event_base_, &error_base))
        throw std::runtime_error("the X server has no Damage extension");
    const Window root = DefaultRootWindow(display_);
    // Damage on the root window covers drawing into every window on it.
    damage_ = XDamageCreate(display_, root, XDamageReportRawRectangles);
    XSelectInput(display_, root, SubstructureNotifyMask);
    // Waits until the server has handled both requests, so drawing after the constructor is
    // reported. Events already received stay queued.
    XSync(display_, False);
}

DamageWatch::~DamageWatch() {
    XDamageDestroy(display_, damage_);
    XSelectInput(display_, DefaultRootWindow(display_), NoEventMask);
    XSync(display_, False);
}

void DamageWatch::discard_pending() {
    // True throws away every queued event once the server has caught up, map and destroy notices
    // included.
    XSync(display_, True);
}

// Returns true as soon as on_batch does, and false once the time is up with no event queued.
bool DamageWatch::watch(Clock::time_point deadline,
                        const std::function<bool(const Batch&)>& on_batch) {
    const Window root = DefaultRootWindow(display_);
    for (;;) {
        // poll sees only the socket, so events Xlib has already queued must be taken first or they
        // could wait there unnoticed.
        if (XEventsQueued(display_, QueuedAlready) == 0) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now())
                    .count();
            if (left <= 0) return false;
            pollfd ready{ConnectionNumber(display_), POLLIN, 0};
            // The cast rounds down, so 3.7 ms left waits 4 ms rather than ending early. A timeout
            // or an interrupted wait goes round to check the queue and the deadline again.
            if (poll(&ready, 1, static_cast<int>(left) + 1) <= 0) continue;
        }
        Batch batch;
        // Taken before the events are read, so the time spent handling them does not count.
        batch.read_at = Clock::now();
        XEventsQueued(display_, QueuedAfterReading);
        while (XEventsQueued(display_, QueuedAlready) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type == event_base_ + XDamageNotify) {
                const auto& area = reinterpret_cast<const XDamageNotifyEvent&>(event).area;
                batch.damaged.push_back({area.x, area.y, area.width, area.height});
            } else if (event.type == DestroyNotify && event.xdestroywindow.event == root) {
                batch.destroyed.push_back(event.xdestroywindow.window);
            } else if (event.type == MapNotify && event.xmap.event == root) {
                // The notice has no position or size, so the server is asked. Events arriving
                // during that round trip join this batch. Both lists grow together, so equal
                // indexes mean the same window.
                XWindowAttributes attributes{};
                if (XGetWindowAttributes(display_, event.xmap.window, &attributes)) {
                    batch.mapped.push_back(
                        {attributes.x, attributes.y, attributes.width, attributes.height});
                    batch.mapped_windows.push_back(event.xmap.window);
                }
            }
        }
        // The batch can be empty, as other events are read and dropped.
        if (on_batch(batch)) return true;
    }
}

}  // namespace step_timing
