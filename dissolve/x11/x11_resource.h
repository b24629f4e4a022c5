// A resource on the X server that the program owns: freed with `free` when
// its owner goes, also when a later step of making the owner throws.
#pragma once

#include <X11/Xlib.h>

#include <utility>

namespace toolkit::x11 {

template <typename Id, auto free>
class XResource {
public:
    XResource() = default;
    XResource(::Display* x, Id id) : x_(x), id_(id) {}
    ~XResource() { reset(); }
    XResource(XResource&& other) noexcept : x_(other.x_), id_(std::exchange(other.id_, Id{})) {}
    XResource& operator=(XResource&& other) noexcept {
        reset();
        x_ = other.x_;
        id_ = std::exchange(other.id_, Id{});
        return *this;
    }

    Id get() const { return id_; }
    explicit operator bool() const { return id_ != Id{}; }
    void reset() {
        if (id_ != Id{}) free(x_, std::exchange(id_, Id{}));
    }

private:
    ::Display* x_ = nullptr;
    Id id_{};
};

// Destroyed at once: the request is sent, not left queued behind the
// program's next one.
inline int DestroyWindowNow(::Display* x, ::Window window) {
    XDestroyWindow(x, window);
    return XFlush(x);
}

using OwnedWindow = XResource<::Window, DestroyWindowNow>;
using OwnedGc = XResource<GC, XFreeGC>;
using OwnedPixmap = XResource<Pixmap, XFreePixmap>;

}  // namespace toolkit::x11
