// The C interface between a program and the accessibility modules it loads
// with dlopen, and only when an assistive tool may be listening. Plain C
// types only: the programs carry their own C++ runtime, the modules another.
//
// quadrel-a11y-status.so (libdbus) answers whether the session's
// accessibility status is on; quadrel-a11y.so (ATK and its AT-SPI2 bridge)
// shows the window to the tools. Both sit beside the program.
#pragma once

#include <poll.h>

extern "C" {

// Whether a tool can be listening: 1 when the session's status says
// accessibility or a screen reader is enabled and the accessibility bus
// answers, 0 when not or unknown. Asked without starting anything;
// `root_address` is the AT_SPI_BUS property of the root window, or null.
// May block for good on a bus that accepts and stays silent: the program
// asks it off its window's thread and waits for it a bounded time.
using QuadrelA11yStatusFunction = int (*)(const char* root_address);
inline constexpr const char* kQuadrelA11yStatusSymbol = "quadrel_a11y_status_enabled";

enum QuadrelA11yRole { kQuadrelA11yPushButton, kQuadrelA11yLabel, kQuadrelA11yPicture };

struct QuadrelA11yNode {
    int role;  // a QuadrelA11yRole
    const char* name;
    int x, y, width, height;  // relative to the window, device pixels
    int focusable;
    int visible;
};

// The window, and how the module asks it; everything lives as long as the
// module runs, and every call comes on the window's thread.
struct QuadrelA11yHost {
    void* context;
    const char* program_name;
    const char* window_name;  // what the window asks or tells
    int x, y, width, height;  // the window on the screen
    const QuadrelA11yNode* nodes;
    int node_count;
    int (*focused_node)(void* context);  // -1 for none
    int (*active)(void* context);
    void (*queue_click)(void* context, int node);
};

// A key as the X server gave it, before the window acts on it.
struct QuadrelA11yKey {
    int pressed;
    unsigned keysym;
    unsigned keycode;
    unsigned state;    // the X modifier and button mask
    unsigned time;     // the server's timestamp in milliseconds
    const char* text;  // UTF-8, empty for none
};

// What a started module offers. prepare, poll_fds and dispatch are one turn
// of its main context: prepare gives the timeout (-1: none) and the number
// of descriptors, poll_fds copies them out, dispatch takes them back polled.
// key_event returns 1 when a tool took the key: the window then ignores it.
struct QuadrelA11yModule {
    void (*state_changed)();
    int (*key_event)(const QuadrelA11yKey* key);
    int (*prepare)(int* timeout_ms);
    void (*poll_fds)(struct pollfd* fds);
    void (*dispatch)(const struct pollfd* fds);
    void (*stop)();
};

// Starts the module for `host`, or returns null when the accessibility bus
// cannot be reached.
using QuadrelA11yStartFunction = const QuadrelA11yModule* (*)(const QuadrelA11yHost* host);
inline constexpr const char* kQuadrelA11yStartSymbol = "quadrel_a11y_start";
}
