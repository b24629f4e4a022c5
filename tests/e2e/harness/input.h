// Real input through the XTest extension: the server handles these events as
// if they came from the mouse and keyboard, focus rules and all.
#pragma once

#include <X11/Xlib.h>

namespace e2e {

class Input {
public:
    explicit Input(Display* display);  // throws std::runtime_error without XTest

    void move(int x, int y);
    void click(int x, int y, unsigned int button = 1);  // move there, press, release
    void press_key(KeySym key, bool shift = false);     // press and release, Shift held around it
    // One half of a key's or a button's press, for holding one while doing more.
    void key(KeySym key, bool down);
    void button(unsigned int button, bool down);

private:
    void key_event(KeySym key, bool down);
    Display* display_;
};

}  // namespace e2e
