// How a window's surface gets to the X server: through a shared-memory image
// (MIT-SHM) where the server offers it and can attach our segment, else as
// plain PutImage requests that travel over the connection. The surface is
// XRGB: on a visual of that layout it is the image itself, so nothing is
// copied before a put; another layout gets a canvas of its own, converted by
// its masks.
#pragma once

#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "dissolve/raster/raster_surface.h"
#include "dissolve/x11/x11_visual.h"

namespace toolkit::x11 {

class Connection;

// A shared-memory segment of ours that the server is asked to attach too.
// Its answer is read only when it is needed, at the first put, so that the
// round trip passes while the window is drawn; a segment the server
// refuses still serves as the image's memory. Detached from both sides when
// it goes.
class ShmSegment {
public:
    explicit ShmSegment(Connection& x) : x_(x) {}
    ~ShmSegment();
    ShmSegment(const ShmSegment&) = delete;
    ShmSegment& operator=(const ShmSegment&) = delete;

    // Makes a segment of `bytes` and asks the server to attach it, together
    // with MIT-SHM's version; false when the system refuses it.
    bool create(std::size_t bytes);
    std::uint8_t* memory() const { return memory_; }
    // Whether the server attached it; waits for its answer the first time.
    bool attached();
    // Whether the server draws pixmaps from an attached segment.
    bool shares_pixmaps();
    xcb_shm_seg_t id() const { return id_; }

private:
    void settle();

    Connection& x_;
    xcb_shm_seg_t id_ = 0;
    std::uint8_t* memory_ = nullptr;
    std::optional<xcb_void_cookie_t> attach_asked_;
    std::optional<xcb_shm_query_version_cookie_t> version_asked_;
    bool attached_ = false;
    bool shares_pixmaps_ = false;  // of ZPixmap layout
};

class X11Image {
public:
    // A window-sized image. The connection has asked for MIT-SHM's
    // extension data.
    X11Image(Connection& x, const X11Visual& visual, int width, int height);
    X11Image(const X11Image&) = delete;
    X11Image& operator=(const X11Image&) = delete;

    // What the window's surface is drawn into.
    raster::PixelView canvas();
    // Puts `changed` of the canvas on a window or pixmap of the image's size;
    // it is on the server once this returns, and the canvas free to draw on.
    void put(xcb_drawable_t target, xcb_gcontext_t gc, raster::Rect changed);
    // A pixmap of the image's size that the server reads straight from the
    // shared canvas, so that it shows what is drawn there without a put or
    // a copy on the server; 0 where the server shares no pixmaps of the
    // canvas's layout.
    xcb_pixmap_t create_shared_pixmap(xcb_drawable_t on);

private:
    void convert(raster::Rect changed);
    // A row of `bytes` as the server pads it.
    std::size_t padded_row(std::size_t bytes) const;
    void put_plain(xcb_drawable_t target, xcb_gcontext_t gc, raster::Rect changed);

    Connection& x_;
    X11Visual visual_;
    int width_;
    int height_;
    int bits_per_pixel_;
    std::size_t bytes_per_line_;
    std::size_t scanline_bytes_;  // what the server pads each row to
    bool lsb_first_;
    ShmSegment segment_;
    std::vector<std::uint8_t> own_bits_;  // without a segment
    std::uint8_t* bits_;                  // the segment's or our own
    bool direct_;                         // the visual is XRGB in 32 bits: the image is the canvas
    std::vector<std::uint32_t> own_canvas_;  // for any other visual
    std::vector<std::uint8_t> rows_;         // a plain put's rows
};

}  // namespace toolkit::x11
