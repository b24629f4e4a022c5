// The display of the desktop build: an X server through Xlib, captions drawn
// by the text library. One connection for the program; windows it makes
// must be gone before it is.
#pragma once

#include <X11/Xlib.h>

#include <memory>
#include <optional>

#include "dissolve/soft/display.h"
#include "dissolve/text/glyph_renderer.h"
#include "dissolve/x11/x11_atoms.h"
#include "dissolve/x11/x11_visual.h"

namespace toolkit::x11 {

class X11Display final : public toolkit::Display {
public:
    // Throws RuntimeError naming the display (or that none is set) and why
    // it could not be opened, or that its screen offers no TrueColor visual.
    X11Display();
    X11Display(const X11Display&) = delete;
    X11Display& operator=(const X11Display&) = delete;

    std::unique_ptr<DisplayWindow> create_window(const NativeWindowProperties& properties) override;
    TimePoint now() const override { return std::chrono::steady_clock::now(); }
    int scale() const override { return scale_; }
    void limit_scale(int most) override;
    raster::Rect screen() const override;
    widgets::Ink render_text(const Font& font, const std::string& text) override;

    ::Display* connection() const { return display_.get(); }
    const Atoms& atoms() const { return atoms_; }
    const X11Visual& visual() const { return visual_; }

private:
    struct Closer {
        void operator()(::Display* display) const { XCloseDisplay(display); }
    };

    std::unique_ptr<::Display, Closer> display_;
    Atoms atoms_;
    X11Visual visual_;
    int scale_;
    std::optional<text::GlyphRenderer> glyphs_;  // at the scale in force
};

// The Xft.dpi value of an X resource string, as Xlib's resource manager
// reads it, or 0 when it holds none that is a positive number.
double XftDpi(const char* resources);

}  // namespace toolkit::x11
