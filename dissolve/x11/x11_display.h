// The display of the desktop build: an X server through XCB, captions drawn
// by the text library. One connection for the program; windows it makes
// must be gone before it is.
#pragma once

#include <memory>
#include <optional>

#include "dissolve/soft/display.h"
#include "dissolve/text/glyph_renderer.h"
#include "dissolve/x11/x11_atoms.h"
#include "dissolve/x11/x11_connection.h"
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

    Connection& connection() { return x_; }
    const Atoms& atoms() const { return atoms_; }
    const X11Visual& visual() const { return visual_; }

private:
    Connection x_;
    Atoms atoms_{};
    X11Visual visual_{};
    int scale_ = 1;
    std::optional<text::GlyphRenderer> glyphs_;  // at the scale in force
};

}  // namespace toolkit::x11
