/*
 * Carries pixels from a canvas in memory to a drawable on the server. The image lives in a shared
 * segment if one can be made, otherwise in a vector, and its rows follow the server's own pixel
 * size and padding. A put first converts the changed part if the canvas is separate memory, then
 * either names the segment to the server or sends the rows over the connection, and waits until
 * the server is done. The segment's attach is asked for at creation, but its outcome is read only
 * on first need, so the choice between the two ways falls at that point.
 */
#include "dissolve/x11/x11_image.h"

#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "dissolve/runtime_error.h"
#include "dissolve/x11/x11_connection.h"

namespace toolkit::x11 {

namespace {

// The server's layout of a ZPixmap image of `depth`.
const xcb_format_t* FormatOf(const xcb_setup_t& setup, std::uint8_t depth) {
    // Bits per pixel and row padding are the server's choice for each depth: depth 24 may be
    // stored in 24 or in 32 bits. Null when the depth isn't listed.
    for (auto formats = xcb_setup_pixmap_formats_iterator(&setup); formats.rem;
         xcb_format_next(&formats))
        if (formats.data->depth == depth) return formats.data;
    return nullptr;
}

// A pixel of `bits_per_pixel` (8, 16, 24 or 32) stored in its byte order.
void Store(std::uint8_t* at, unsigned long pixel, int bits_per_pixel, bool lsb_first) {
    const int bytes = bits_per_pixel / 8;
    for (int i = 0; i < bytes; ++i) {
        // Pixel 0x112233 in 24 bits is shifted by 16, 8 and 0 for a most-significant-first server,
        // giving 11 22 33; the other order gives 33 22 11.
        const int shift = 8 * (lsb_first ? i : bytes - 1 - i);
        at[i] = static_cast<std::uint8_t>(pixel >> shift);
    }
}

// PutImage's own bytes before its data.
constexpr std::size_t kPutImageHeader = 24;

}  // namespace

ShmSegment::~ShmSegment() {
    if (!memory_) return;
    // This may still have to wait for the attach's answer, as a detach is only right for a segment
    // the server holds. The connection must therefore outlive the segment.
    if (attached()) {
        xcb_shm_detach(x_.get(), id_);
        x_.sync();
    }
    shmdt(memory_);
}

bool ShmSegment::create(std::size_t bytes) {
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(x_.get(), &xcb_shm_id);
    if (!extension || !extension->present) return false;
    const int shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (shmid < 0) return false;
    void* memory = shmat(shmid, nullptr, 0);
    // Gone once both sides let go, so a killed program leaves none behind;
    // Linux lets the server attach a segment already marked so.
    shmctl(shmid, IPC_RMID, nullptr);
    // shmat signals failure with -1, not null. The segment is marked for removal by now, so
    // leaving here does not leak it; memory_ stays null and the destructor has nothing to do.
    if (memory == reinterpret_cast<void*>(-1)) return false;
    memory_ = static_cast<std::uint8_t*>(memory);
    id_ = x_.new_id();
    // The version's answer, asked for after the attach, also tells that the
    // attach is done: reading whether it failed waits for nothing more.
    attach_asked_ = xcb_shm_attach_checked(x_.get(), id_, static_cast<std::uint32_t>(shmid), 0);
    version_asked_ = xcb_shm_query_version(x_.get());
    // Sent now, so that the server works on both requests while the caller goes on.
    x_.flush();
    return true;
}

bool ShmSegment::attached() {
    settle();
    return attached_;
}

bool ShmSegment::shares_pixmaps() {
    settle();
    return attached_ && shares_pixmaps_;
}

void ShmSegment::settle() {
    // Empty before a successful create and again after the first answer; the flags then stand as
    // they are, false in the first case.
    if (!attach_asked_) return;
    // A server on another machine, or in another IPC namespace, refuses.
    attached_ = !x_.refused(*std::exchange(attach_asked_, std::nullopt));
    // Read even when the attach was refused, so that no reply is left waiting in XCB.
    const auto version = x_.answer(xcb_shm_query_version_reply, *version_asked_);
    version_asked_.reset();
    shares_pixmaps_ =
        version && version->shared_pixmaps && version->pixmap_format == XCB_IMAGE_FORMAT_Z_PIXMAP;
}

X11Image::X11Image(Connection& x, const X11Visual& visual, int width, int height)
    : x_(x),
      visual_(visual),
      width_(width),
      height_(height),
      lsb_first_(x.setup().image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST),
      segment_(x) {
    const xcb_format_t* format = FormatOf(x.setup(), visual.depth);
    if (!format || format->bits_per_pixel < 8 || format->bits_per_pixel % 8 != 0)
        throw RuntimeError("The display \"" + x.name() + "\" stores no pixels of " +
                           std::to_string(visual.depth) + " bits in whole bytes.");
    bits_per_pixel_ = format->bits_per_pixel;
    // The pad comes in bits, 32 giving 4 bytes. At least 1, as padded_row divides by it.
    scanline_bytes_ = std::max<std::size_t>(format->scanline_pad / 8, 1);
    bytes_per_line_ = padded_row(static_cast<std::size_t>(width) * (bits_per_pixel_ / 8));
    const std::size_t bytes = bytes_per_line_ * static_cast<std::size_t>(height);
    // A segment made here serves as memory even if the server later refuses to attach it; put then
    // sends its bytes the plain way.
    if (segment_.create(bytes)) {
        bits_ = segment_.memory();
    } else {
        own_bits_.resize(bytes);
        bits_ = own_bits_.data();
    }
    // The canvas is written as native 32-bit words, so matching masks are not enough: the server's
    // byte order must be the host's too, or red and blue would land in the wrong bytes.
    direct_ = bits_per_pixel_ == 32 && visual.red_mask == 0xFF0000 && visual.green_mask == 0xFF00 &&
              visual.blue_mask == 0xFF &&
              lsb_first_ == (std::endian::native == std::endian::little);
    if (!direct_) own_canvas_.resize(static_cast<std::size_t>(width) * height);
}

raster::PixelView X11Image::canvas() {
    if (!direct_) return {own_canvas_.data(), width_, height_, width_};
    // The view's stride counts pixels, not bytes: a row of 400 bytes is 100.
    return {reinterpret_cast<std::uint32_t*>(bits_), width_, height_,
            static_cast<int>(bytes_per_line_ / 4)};
}

// Canvas and image share coordinates, so only `r` is rewritten. It is not clipped here and must
// lie within the image.
void X11Image::convert(raster::Rect r) {
    const raster::PixelView surface = canvas();
    const int bytes = bits_per_pixel_ / 8;
    for (int y = r.y; y < r.y + r.height; ++y) {
        const std::uint32_t* from = surface.pixels + static_cast<long>(y) * surface.stride + r.x;
        std::uint8_t* to = bits_ + static_cast<std::size_t>(y) * bytes_per_line_ +
                           static_cast<std::size_t>(r.x) * bytes;
        for (int x = 0; x < r.width; ++x)
            Store(to + static_cast<std::size_t>(x) * bytes, visual_.pixel(from[x]), bits_per_pixel_,
                  lsb_first_);
    }
}

void X11Image::put(xcb_drawable_t target, xcb_gcontext_t gc, raster::Rect r) {
    if (!direct_) convert(r);
    if (segment_.attached()) {
        // Only the request travels, with the whole image's size so that the server can find the
        // rows, and the same position in source and target. No completion event is asked for; the
        // sync below takes its place.
        xcb_shm_put_image(x_.get(), target, gc, static_cast<std::uint16_t>(width_),
                          static_cast<std::uint16_t>(height_), static_cast<std::uint16_t>(r.x),
                          static_cast<std::uint16_t>(r.y), static_cast<std::uint16_t>(r.width),
                          static_cast<std::uint16_t>(r.height), static_cast<std::int16_t>(r.x),
                          static_cast<std::int16_t>(r.y), visual_.depth, XCB_IMAGE_FORMAT_Z_PIXMAP,
                          0, segment_.id(), 0);
    } else {
        put_plain(target, gc, r);
    }
    // The shared image is drawn into again only after the server is done
    // reading it; and the frame is on the screen when this returns.
    x_.sync();
}

void X11Image::put_plain(xcb_drawable_t target, xcb_gcontext_t gc, raster::Rect r) {
    // A width of 0 would make the row length 0 and the division below fail.
    if (r.width <= 0 || r.height <= 0) return;
    const int bytes = bits_per_pixel_ / 8;
    const std::size_t row = padded_row(static_cast<std::size_t>(r.width) * bytes);
    // The limit is told in units of four bytes.
    const std::size_t longest =
        static_cast<std::size_t>(xcb_get_maximum_request_length(x_.get())) * 4;
    // With a limit of 262140 bytes and rows of 4000, 262116 / 4000 gives 65 rows a request; a
    // rectangle 150 rows high goes as 65, 65 and 20. At least 1, so that the loop advances.
    const int rows_per_put =
        static_cast<int>(std::max<std::size_t>(1, (longest - kPutImageHeader) / row));
    for (int top = r.y; top < r.y + r.height; top += rows_per_put) {
        const int rows = std::min(rows_per_put, r.y + r.height - top);
        // Sized to just this strip, since the vector's size is the request's data length; the
        // zeros fill the padding after each row.
        rows_.assign(row * static_cast<std::size_t>(rows), 0);
        for (int y = 0; y < rows; ++y)
            std::memcpy(rows_.data() + row * static_cast<std::size_t>(y),
                        bits_ + static_cast<std::size_t>(top + y) * bytes_per_line_ +
                            static_cast<std::size_t>(r.x) * bytes,
                        static_cast<std::size_t>(r.width) * bytes);
        xcb_put_image(x_.get(), XCB_IMAGE_FORMAT_Z_PIXMAP, target, gc,
                      static_cast<std::uint16_t>(r.width), static_cast<std::uint16_t>(rows),
                      static_cast<std::int16_t>(r.x), static_cast<std::int16_t>(top), 0,
                      visual_.depth, static_cast<std::uint32_t>(rows_.size()), rows_.data());
    }
}

std::size_t X11Image::padded_row(std::size_t bytes) const {
    // Rounds up to a multiple of the pad: with 4, 15 bytes become 16 and 16 stay 16.
    return (bytes + scanline_bytes_ - 1) / scanline_bytes_ * scanline_bytes_;
}

xcb_pixmap_t X11Image::create_shared_pixmap(xcb_drawable_t on) {
    // A separate canvas is memory the server can't see, so only a direct one can be shared.
    if (!direct_ || !segment_.shares_pixmaps()) return 0;
    const xcb_pixmap_t pixmap = x_.new_id();
    // The request carries no row length: the server assumes its own padding, which bytes_per_line_
    // follows.
    xcb_shm_create_pixmap(x_.get(), pixmap, on, static_cast<std::uint16_t>(width_),
                          static_cast<std::uint16_t>(height_), visual_.depth, segment_.id(), 0);
    return pixmap;
}

}  // namespace toolkit::x11
