// A resource on the X server that the program owns: freed with `free` when
// its owner goes, also when a later step of making the owner throws.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <utility>

#include "dissolve/x11/x11_connection.h"

namespace toolkit::x11 {

template <auto free>
class XResource {
public:
    XResource() = default;
    XResource(Connection& x, std::uint32_t id) : x_(&x), id_(id) {}
    ~XResource() { reset(); }
    XResource(XResource&& other) noexcept : x_(other.x_), id_(std::exchange(other.id_, 0)) {}
    XResource& operator=(XResource&& other) noexcept {
        reset();
        x_ = other.x_;
        id_ = std::exchange(other.id_, 0);
        return *this;
    }

    std::uint32_t get() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    void reset() {
        if (id_ != 0) free(*x_, std::exchange(id_, 0));
    }

private:
    Connection* x_ = nullptr;
    std::uint32_t id_ = 0;
};

// Destroyed at once: the request is sent, not left queued behind the
// program's next one.
inline void DestroyWindowNow(Connection& x, xcb_window_t window) {
    xcb_destroy_window(x.get(), window);
    x.flush();
}
inline void FreeGc(Connection& x, xcb_gcontext_t gc) {
    xcb_free_gc(x.get(), gc);
}
inline void FreePixmap(Connection& x, xcb_pixmap_t pixmap) {
    xcb_free_pixmap(x.get(), pixmap);
}

using OwnedWindow = XResource<DestroyWindowNow>;
using OwnedGc = XResource<FreeGc>;
using OwnedPixmap = XResource<FreePixmap>;

}  // namespace toolkit::x11
