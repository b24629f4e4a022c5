// A raster face's strike drawn as GDI draws it: glyphs indexed by their
// code page 1252 byte, one bit a pixel, and a bold the face lacks simulated
// by drawing each glyph again one pixel to the right, with one pixel more
// advance. On a high-density screen each of the strike's pixels is scaled
// by the screen's factor, as the rest of the window is.
#pragma once

#include <memory>

#include "dissolve/text/fnt_font.h"
#include "dissolve/text/sized_face.h"

namespace text {

class RasterFace final : public SizedFace {
public:
    RasterFace(std::shared_ptr<const FntFont> font, bool bold, int scale);

    int ascender() const override { return font_->ascent(); }
    int height() const override { return font_->pixel_height(); }
    int pixel_scale() const override { return scale_; }
    Glyph glyph(char32_t code) override;

private:
    std::shared_ptr<const FntFont> font_;
    bool overstrike_;
    int scale_;
};

// `glyph` drawn again one pixel to its right, one pixel wider and with one
// pixel more advance.
Glyph Overstruck(Glyph glyph);

}  // namespace text
