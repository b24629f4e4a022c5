/*
 * Draws characters from a fixed-size raster strike. A code point is mapped to a code page 1252
 * byte, the font supplies that byte's glyph, and a requested bold that the font lacks is made by
 * smearing the ink one pixel to the right.
 */
#include "dissolve/text/raster_face.h"

#include "dissolve/text/code_page_1252.h"

namespace text {

namespace {

// The weight from which a face counts as bold already; GDI overstrikes only
// a lighter one.
constexpr int kSemibold = 600;

}  // namespace

// The weight is read through font_, as the argument has been moved from by then; this needs font_
// declared before overstrike_.
RasterFace::RasterFace(std::shared_ptr<const FntFont> font, bool bold, int scale)
    : font_(std::move(font)), overstrike_(bold && font_->weight() < kSemibold), scale_(scale) {}

Glyph RasterFace::glyph(char32_t code) {
    Glyph glyph = font_->glyph(CodePage1252Byte(code));
    return overstrike_ ? Overstruck(std::move(glyph)) : glyph;
}

Glyph Overstruck(Glyph glyph) {
    const widgets::Ink& ink = glyph.ink;
    widgets::Ink wider{ink.width + 1, ink.height, {}};
    wider.mask.assign(static_cast<std::size_t>(wider.width) * wider.height, 0);
    for (int y = 0; y < ink.height; ++y) {
        for (int x = 0; x < ink.width; ++x) {
            if (!ink.mask[static_cast<std::size_t>(y) * ink.width + x]) continue;
            std::uint8_t* row = wider.mask.data() + static_cast<std::size_t>(y) * wider.width;
            // The added column keeps x + 1 within the row for the last pixel. A row 1 0 1 becomes
            // 1 1 1 1.
            row[x] = row[x + 1] = 1;
        }
    }
    return {glyph.left, glyph.top, glyph.advance + 1, std::move(wider)};
}

}  // namespace text
