#include "dissolve/x11/x11_image.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <bit>
#include <cstdlib>

#include "dissolve/runtime_error.h"
#include "dissolve/x11/x11_errors.h"
#include "dissolve/x11/x11_visual.h"

namespace toolkit::x11 {

ShmSegment::~ShmSegment() {
    if (!image_) return;
    XShmDetach(display_, &info_);
    XSync(display_, False);
    shmdt(info_.shmaddr);
    image_->data = nullptr;
}

bool ShmSegment::attach(XImage* image) {
    info_.shmid = shmget(
        IPC_PRIVATE,
        static_cast<std::size_t>(image->bytes_per_line) * static_cast<std::size_t>(image->height),
        IPC_CREAT | 0600);
    if (info_.shmid < 0) return false;
    void* memory = shmat(info_.shmid, nullptr, 0);
    bool attached = false;
    if (memory != reinterpret_cast<void*>(-1)) {
        info_.shmaddr = image->data = static_cast<char*>(memory);
        info_.readOnly = False;
        // A server on another machine, or in another IPC namespace, refuses.
        const ErrorTrap trap(display_);
        attached = XShmAttach(display_, &info_) && trap.clean();
    }
    // Gone once both sides let go, so a killed program leaves none behind.
    shmctl(info_.shmid, IPC_RMID, nullptr);
    if (attached) {
        image_ = image;
        return true;
    }
    if (memory != reinterpret_cast<void*>(-1)) shmdt(memory);
    image->data = nullptr;
    return false;
}

X11Image::X11Image(::Display* display, Visual* visual, int depth, int width, int height,
                   bool allow_shm)
    : display_(display), segment_(display) {
    if (!(allow_shm && attach_shared(visual, depth, width, height))) {
        image_.reset(XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0,
                                  nullptr, static_cast<unsigned>(width),
                                  static_cast<unsigned>(height), 32, 0));
        if (!image_) throw RuntimeError("Xlib could not make the window's image of its size.");
        image_->data = static_cast<char*>(std::calloc(
            static_cast<std::size_t>(image_->bytes_per_line), static_cast<std::size_t>(height)));
        if (!image_->data) throw RuntimeError("There is no memory for the window's image.");
    }
    direct_ =
        image_->bits_per_pixel == 32 && image_->red_mask == 0xFF0000 &&
        image_->green_mask == 0xFF00 && image_->blue_mask == 0xFF &&
        image_->byte_order == (std::endian::native == std::endian::little ? LSBFirst : MSBFirst);
    if (!direct_) own_canvas_.resize(static_cast<std::size_t>(width) * height);
}

bool X11Image::attach_shared(Visual* visual, int depth, int width, int height) {
    if (!XShmQueryExtension(display_)) return false;
    image_.reset(XShmCreateImage(display_, visual, static_cast<unsigned>(depth), ZPixmap, nullptr,
                                 segment_.info(), static_cast<unsigned>(width),
                                 static_cast<unsigned>(height)));
    if (!image_) return false;
    if (!segment_.attach(image_.get())) {
        image_.reset();
        return false;
    }
    int major = 0;
    int minor = 0;
    Bool pixmaps = False;
    shares_pixmaps_ = XShmQueryVersion(display_, &major, &minor, &pixmaps) && pixmaps &&
                      XShmPixmapFormat(display_) == ZPixmap;
    return true;
}

raster::PixelView X11Image::canvas() {
    if (!direct_) return {own_canvas_.data(), image_->width, image_->height, image_->width};
    return {reinterpret_cast<std::uint32_t*>(image_->data), image_->width, image_->height,
            image_->bytes_per_line / 4};
}

void X11Image::convert(raster::Rect r) {
    const raster::PixelView surface = canvas();
    for (int y = r.y; y < r.y + r.height; ++y) {
        const std::uint32_t* from = surface.pixels + static_cast<long>(y) * surface.stride + r.x;
        for (int x = 0; x < r.width; ++x) {
            XPutPixel(image_.get(), r.x + x, y,
                      PixelUnderMasks(from[x], image_->red_mask, image_->green_mask,
                                      image_->blue_mask));
        }
    }
}

void X11Image::put(Drawable target, GC gc, raster::Rect r) {
    if (!direct_) convert(r);
    const auto w = static_cast<unsigned>(r.width);
    const auto h = static_cast<unsigned>(r.height);
    if (segment_.attached()) {
        XShmPutImage(display_, target, gc, image_.get(), r.x, r.y, r.x, r.y, w, h, False);
    } else {
        XPutImage(display_, target, gc, image_.get(), r.x, r.y, r.x, r.y, w, h);
    }
    // The shared image is drawn into again only after the server is done
    // reading it; and the frame is on the screen when this returns.
    XSync(display_, False);
}

Pixmap X11Image::create_shared_pixmap(Drawable on) {
    if (!shares_pixmaps_ || !direct_) return None;
    return XShmCreatePixmap(
        display_, on, image_->data, segment_.info(), static_cast<unsigned>(image_->width),
        static_cast<unsigned>(image_->height), static_cast<unsigned>(image_->depth));
}

}  // namespace toolkit::x11
