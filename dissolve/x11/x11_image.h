// How a window's surface gets to the X server: through a shared-memory image
// (MIT-SHM) where the server offers it and can attach our segment, else as a
// plain XPutImage that travels over the connection. The surface is XRGB: on a
// visual of that layout it is the image itself, so nothing is copied before
// a put; another layout gets a canvas of its own, converted by its masks.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <cstdint>
#include <vector>

#include "dissolve/raster/raster_surface.h"

namespace toolkit::x11 {

class X11Image {
public:
    // A window-sized image; `allow_shm` false forces the plain path.
    X11Image(::Display* display, Visual* visual, int depth, int width, int height, bool allow_shm);
    ~X11Image();
    X11Image(const X11Image&) = delete;
    X11Image& operator=(const X11Image&) = delete;

    bool shared() const { return shared_; }
    // What the window's surface is drawn into.
    raster::PixelView canvas();
    // Puts `changed` of the canvas on a window or pixmap of the image's size;
    // it is on the server once this returns, and the canvas free to draw on.
    void put(Drawable target, GC gc, raster::Rect changed);
    // A pixmap of the image's size that the server reads straight from the
    // shared canvas, so that it shows what is drawn there without a put or
    // a copy on the server; None where the server shares no pixmaps of the
    // canvas's layout.
    Pixmap create_shared_pixmap(Drawable on);

private:
    bool attach_shared(Visual* visual, int depth, int width, int height);
    void convert(raster::Rect changed);

    ::Display* display_;
    XImage* image_ = nullptr;
    XShmSegmentInfo segment_{};
    bool shared_ = false;
    bool shares_pixmaps_ = false;
    bool direct_ = false;  // the visual is XRGB in 32 bits: the image is the canvas
    std::vector<std::uint32_t> own_canvas_;  // for any other visual
};

}  // namespace toolkit::x11
