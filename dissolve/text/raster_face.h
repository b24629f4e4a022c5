// A raster face's strike drawn as GDI draws it: glyphs indexed by their
// code page 1252 byte, one bit a pixel, and a bold the face lacks simulated
// by drawing each glyph again one pixel to the right, with one pixel more
// advance. On a high-density screen each of the strike's pixels is scaled
// by the screen's factor, as the rest of the window is.
#pragma once

#include "dissolve/text/freetype_handles.h"
#include "dissolve/text/raster_strikes.h"
#include "dissolve/text/sized_face.h"

namespace text {

class RasterFace final : public SizedFace {
public:
    // Throws RuntimeError when FreeType cannot open or size the strike.
    RasterFace(FT_Library library, const Strike& strike, bool bold, int scale);

    int ascender() const override { return ascender_; }
    int height() const override { return height_; }
    int pixel_scale() const override { return scale_; }
    Glyph glyph(char32_t code) override;

private:
    FaceHandle face_;
    bool overstrike_ = false;
    int scale_;
    int ascender_ = 0;
    int height_ = 0;
};

// `glyph` drawn again one pixel to its right, one pixel wider and with one
// pixel more advance.
Glyph Overstruck(Glyph glyph);

}  // namespace text
