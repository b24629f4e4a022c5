// Rendered text as a mask: one byte a pixel, non-zero where the glyphs put
// ink. Text is drawn in one solid colour, without blending, so it stays crisp.
#pragma once

#include <cstdint>
#include <vector>

#include "dissolve/widgets/paint.h"

namespace widgets {

struct Ink {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> mask;  // row-major, width * height
};

// Puts `ink` centred in `box` (moved by dx, dy), cut at the box's edges.
// Scaled by `scale`, box and ink are that many times their designed size,
// and the ink lands where the designed window scaled would show it.
void DrawInkCentred(PixelView view, Rect box, const Ink& ink, std::uint32_t color, int dx = 0,
                    int dy = 0, int scale = 1);

// Puts `ink` at the top of `box`, centred across, cut at the box's edges:
// where a label's centred text stands.
void DrawInkTopCentred(PixelView view, Rect box, const Ink& ink, std::uint32_t color,
                       int scale = 1);

}  // namespace widgets
