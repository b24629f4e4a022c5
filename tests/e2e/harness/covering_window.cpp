/*
 * Covers a screen area for as long as the object lives: the constructor maps the window and the
 * destructor destroys it, each syncing so that the server has acted before control returns. The
 * display is borrowed and must outlive the object.
 */
#include "tests/e2e/harness/covering_window.h"

namespace e2e {

CoveringWindow::CoveringWindow(Display* display, const Rect& area, std::uint32_t rgb)
    : display_(display) {
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = rgb;  // 24-bit TrueColor: the pixel is the colour
    window_ = XCreateWindow(display_, DefaultRootWindow(display_), area.x, area.y,
                            static_cast<unsigned>(area.width), static_cast<unsigned>(area.height),
                            0, CopyFromParent, InputOutput, CopyFromParent,
                            CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(display_, window_);
    XSync(display_, False);
}

CoveringWindow::~CoveringWindow() {
    XDestroyWindow(display_, window_);
    XSync(display_, False);
}

}  // namespace e2e
