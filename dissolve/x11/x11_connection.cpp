/*
 * Puts a local queue of events in front of XCB's socket: poll and peek look there first, and
 * wait_for searches it before it blocks, queueing what it passes over. Events come off the socket
 * through read, which reports protocol errors on the way and hands on the rest. Null or failing
 * results from XCB lead to check_alive, which does not return once the connection is gone.
 */
#include "dissolve/x11/x11_connection.h"

#include <cstdio>
#include <utility>

#include "dissolve/runtime_error.h"
#include "dissolve/x11/x11_errors.h"

namespace toolkit::x11 {

namespace {

const xcb_screen_t* ScreenNumbered(xcb_connection_t* c, int number) {
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < number && screens.rem > 0; ++i) xcb_screen_next(&screens);
    return screens.data;
}

}  // namespace

// c_ is declared before screen_, so it is set by the time the screen is looked up through it.
Connection::Connection(OpenedDisplay opened)
    : c_(opened.connection),
      screen_(ScreenNumbered(c_, opened.screen)),
      name_(std::move(opened.name)) {}

std::uint32_t Connection::new_id() {
    const std::uint32_t id = xcb_generate_id(c_);
    if (id == static_cast<std::uint32_t>(-1)) {
        // A lost connection also gives none, and ends the program.
        check_alive();
        throw RuntimeError("The X connection \"" + name_ + "\" has no resource ids left.");
    }
    return id;
}

void Connection::flush() {
    if (xcb_flush(c_) <= 0) check_alive();
}

void Connection::sync() {
    // GetInputFocus changes nothing but has a reply, and the server handles a client's requests in
    // order: its answer proves the earlier ones done.
    answer(xcb_get_input_focus_reply, xcb_get_input_focus(c_));
}

bool Connection::refused(xcb_void_cookie_t checked) {
    Reply<xcb_generic_error_t> error(xcb_request_check(c_, checked));
    // The check gives null for success and for a lost connection alike, so the loss has to be
    // ruled out before null can mean "not refused".
    check_alive();
    return error != nullptr;
}

Event Connection::poll() {
    if (queue_.empty()) return read(false);
    Event next = std::move(queue_.front());
    queue_.pop_front();
    return next;
}

const xcb_generic_event_t* Connection::peek() {
    if (queue_.empty()) {
        Event next = read(false);
        if (!next) return nullptr;
        // The queue keeps the event, so the pointer handed out lasts until that event is taken.
        queue_.push_back(std::move(next));
    }
    return queue_.front().get();
}

Event Connection::wait_for(const std::function<bool(const xcb_generic_event_t&)>& wanted) {
    for (auto queued = queue_.begin(); queued != queue_.end(); ++queued) {
        if (!wanted(**queued)) continue;
        Event found = std::move(*queued);
        queue_.erase(queued);
        return found;
    }
    // Requests still in the buffer may be what brings the wanted event about, so they go out
    // before the wait blocks.
    flush();
    for (;;) {
        Event next = read(true);
        // No null test is needed: a blocking read returns null only for a broken connection, and
        // check_alive has ended the program by then.
        if (wanted(*next)) return next;
        queue_.push_back(std::move(next));
    }
}

Event Connection::read(bool wait) {
    for (;;) {
        Event next(wait ? xcb_wait_for_event(c_) : xcb_poll_for_event(c_));
        if (!next) {
            check_alive();
            return nullptr;
        }
        // A response type of 0 marks an error packet in the event stream.
        if (next->response_type != 0) return next;
        report(As<xcb_generic_error_t>(*next));
    }
}

void Connection::settle(Reply<xcb_generic_error_t> error) const {
    if (error) report(*error);
    check_alive();
}

void Connection::report(const xcb_generic_error_t& error) const {
    std::fprintf(stderr, "display \"%s\": the X server refused a request: %s\n", name_.c_str(),
                 DescribeError(c_, error).c_str());
    std::fflush(stderr);
}

void Connection::check_alive() const {
    if (!xcb_connection_has_error(c_)) return;
    std::fprintf(stderr, "display \"%s\": the connection to the X server was lost\n",
                 name_.c_str());
    std::exit(1);
}

}  // namespace toolkit::x11
