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
#include <memory>
#include <vector>

#include "dissolve/raster/raster_surface.h"

namespace toolkit::x11 {

// A shared-memory segment attached by us and by the server as the bits of
// one image; detached from both sides when it goes, the image's bits let go
// of before the image itself is destroyed.
class ShmSegment {
public:
    explicit ShmSegment(::Display* display) : display_(display) {}
    ~ShmSegment();
    ShmSegment(const ShmSegment&) = delete;
    ShmSegment& operator=(const ShmSegment&) = delete;

    // Makes a segment of the image's size, its bits; false when the
    // system or the server refuses it, the image left without bits.
    bool attach(XImage* image);
    bool attached() const { return image_ != nullptr; }
    // What XShmCreateImage takes; fixed in place for the image's life.
    XShmSegmentInfo* info() { return &info_; }

private:
    ::Display* display_;
    XShmSegmentInfo info_{};
    XImage* image_ = nullptr;  // while attached
};

class X11Image {
public:
    // A window-sized image; `allow_shm` false forces the plain path.
    X11Image(::Display* display, Visual* visual, int depth, int width, int height, bool allow_shm);
    X11Image(const X11Image&) = delete;
    X11Image& operator=(const X11Image&) = delete;

    bool shared() const { return segment_.attached(); }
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
    struct ImageDeleter {
        void operator()(XImage* image) const { XDestroyImage(image); }
    };

    bool attach_shared(Visual* visual, int depth, int width, int height);
    void convert(raster::Rect changed);

    ::Display* display_;
    std::unique_ptr<XImage, ImageDeleter> image_;
    ShmSegment segment_;  // gone before the image over it
    bool shares_pixmaps_ = false;
    bool direct_ = false;  // the visual is XRGB in 32 bits: the image is the canvas
    std::vector<std::uint32_t> own_canvas_;  // for any other visual
};

}  // namespace toolkit::x11
