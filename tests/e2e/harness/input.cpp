/*
 * Sends fake pointer and keyboard events through XTest. The public methods queue their events and
 * then sync, so the server has processed them on return, though the program under test may not
 * have reacted yet.
 */
#include "tests/e2e/harness/input.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <stdexcept>

namespace e2e {

Input::Input(Display* display) : display_(display) {
    int event_base, error_base, major, minor;
    if (!XTestQueryExtension(display_, &event_base, &error_base, &major, &minor))
        throw std::runtime_error("the X server has no XTest extension");
}

void Input::move(int x, int y) {
    // Coordinates are absolute on the default screen, not relative to a window.
    XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
    XSync(display_, False);
}

void Input::click(int x, int y, unsigned int button) {
    // The pointer has to arrive first, since a button event carries no position of its own.
    move(x, y);
    XTestFakeButtonEvent(display_, button, True, CurrentTime);
    XTestFakeButtonEvent(display_, button, False, CurrentTime);
    XSync(display_, False);
}

void Input::key_event(KeySym key, bool down) {
    // The lookup finds the key but not the modifiers it needs, so callers ask for Shift
    // themselves. Callers also do the sync.
    const KeyCode code = XKeysymToKeycode(display_, key);
    if (code == 0) throw std::runtime_error("no key makes keysym " + std::to_string(key));
    XTestFakeKeyEvent(display_, code, down, CurrentTime);
}

void Input::press_key(KeySym key, bool shift) {
    if (shift) key_event(XK_Shift_L, true);
    key_event(key, true);
    key_event(key, false);
    if (shift) key_event(XK_Shift_L, false);
    XSync(display_, False);
}

void Input::key(KeySym key, bool down) {
    key_event(key, down);
    XSync(display_, False);
}

void Input::button(unsigned int button, bool down) {
    XTestFakeButtonEvent(display_, button, down, CurrentTime);
    XSync(display_, False);
}

}  // namespace e2e
