// The program's one connection to the X server, through XCB: the screen the
// display names, and the server's events read in order into a queue of our
// own, so that a wait for one event keeps the others for later. Protocol
// errors of requests nobody checks are written to standard error with the
// request that caused them as they are read; the program goes on, as the
// request only failed to change the screen. A lost connection ends the
// program with a report: there is nothing left to show anything on.
#pragma once

#include <xcb/xcb.h>

#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "dissolve/x11/display_open.h"

namespace toolkit::x11 {

struct FreeWithFree {
    void operator()(void* memory) const { std::free(memory); }
};
// What XCB hands over to be freed with free(): replies, events, errors.
template <typename T>
using Reply = std::unique_ptr<T, FreeWithFree>;
using Event = Reply<xcb_generic_event_t>;

// An event's type, whether or not another client sent it; of the generic
// event or of one read as its kind already.
template <typename E>
std::uint8_t TypeOf(const E& event) {
    return event.response_type & 0x7F;
}

// An event as the kind its type says it is.
template <typename E>
const E& As(const xcb_generic_event_t& event) {
    return reinterpret_cast<const E&>(event);
}

class Connection {
public:
    explicit Connection(OpenedDisplay opened);
    ~Connection() { xcb_disconnect(c_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    xcb_connection_t* get() const { return c_; }
    const std::string& name() const { return name_; }
    const xcb_setup_t& setup() const { return *xcb_get_setup(c_); }
    const xcb_screen_t& screen() const { return *screen_; }
    xcb_window_t root() const { return screen_->root; }
    int fd() const { return xcb_get_file_descriptor(c_); }
    std::uint32_t new_id();

    // Sends what is buffered.
    void flush();
    // Once this returns, the server has done every request made before.
    void sync();
    // The answer to a request with a reply, or null when the server refused
    // it (that error is reported).
    template <typename T, typename Cookie>
    Reply<T> answer(T* (*reply)(xcb_connection_t*, Cookie, xcb_generic_error_t**), Cookie cookie) {
        xcb_generic_error_t* error = nullptr;
        Reply<T> answered(reply(c_, cookie, &error));
        settle(Reply<xcb_generic_error_t>(error));
        return answered;
    }
    // Whether the server refused a checked request: its error is the
    // caller's to judge and is not reported.
    bool refused(xcb_void_cookie_t checked);

    // The next event, queued or on the socket, without waiting; null when
    // there is none.
    Event poll();
    // The next event without taking it, or null when there is none yet.
    const xcb_generic_event_t* peek();
    // Waits for the first event `wanted` takes; those before it stay queued.
    Event wait_for(const std::function<bool(const xcb_generic_event_t&)>& wanted);
    // Queues an event taken out again, first.
    void put_back(Event event) { queue_.push_front(std::move(event)); }

private:
    // The next event from the socket, errors reported and passed over;
    // waits for one when `wait`.
    Event read(bool wait);
    void settle(Reply<xcb_generic_error_t> error) const;
    void report(const xcb_generic_error_t& error) const;
    // Ends the program with a report when the connection is gone.
    void check_alive() const;

    xcb_connection_t* c_;
    const xcb_screen_t* screen_;
    std::string name_;
    std::deque<Event> queue_;
};

}  // namespace toolkit::x11
