// A face at one size, as the glyph renderer draws a line with it: its
// line's metrics and its glyphs as ink masks, in the face's own pixels,
// which cover `pixel_scale` device pixels across and down.
#pragma once

#include "dissolve/widgets/ink.h"

namespace text {

struct Glyph {
    int left = 0;     // from the pen position
    int top = 0;      // above the baseline
    int advance = 0;  // pixels to the next pen position
    widgets::Ink ink;
};

class SizedFace {
public:
    virtual ~SizedFace() = default;
    virtual int ascender() const = 0;  // pixels above the baseline
    virtual int height() const = 0;    // of a line
    virtual int pixel_scale() const = 0;
    // The glyph of `code`; an empty one where the face has none it can draw.
    virtual Glyph glyph(char32_t code) = 0;
};

}  // namespace text
