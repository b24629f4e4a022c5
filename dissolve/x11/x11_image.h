// How a window's surface gets to the X server: through a shared-memory image
// (MIT-SHM) where the server offers it and can attach our segment, else as a
// plain XPutImage that travels over the connection. The surface is XRGB; a
// visual of another layout gets its pixels converted by its masks.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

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
    // Copies `changed` of `surface` to a window or pixmap of the image's
    // size; it is on the server once this returns.
    void put(Drawable target, GC gc, raster::PixelView surface, raster::Rect changed);

private:
    bool attach_shared(Visual* visual, int depth, int width, int height);
    void copy(raster::PixelView surface, raster::Rect changed);

    ::Display* display_;
    XImage* image_ = nullptr;
    XShmSegmentInfo segment_{};
    bool shared_ = false;
    bool direct_ = false;  // the visual is XRGB in 32 bits: rows are copied as they are
};

}  // namespace toolkit::x11
