#include "dissolve/text/raster_face.h"

#include "dissolve/runtime_error.h"
#include "dissolve/text/code_page_1252.h"

namespace text {

RasterFace::RasterFace(FT_Library library, const Strike& strike, bool bold, int scale)
    : face_(OpenFace(library, strike.file, strike.index)), scale_(scale) {
    if (!face_ || FT_Select_Size(face_.get(), 0) != 0)
        throw RuntimeError("FreeType could not size the strike of the font file " + strike.file +
                           ".");
    // The face's one character map, of its code page's bytes, which
    // FreeType leaves unselected as it is not Unicode.
    if (!face_->charmap && face_->num_charmaps > 0) FT_Set_Charmap(face_.get(), face_->charmaps[0]);
    overstrike_ = bold && (face_->style_flags & FT_STYLE_FLAG_BOLD) == 0;
    const FT_Size_Metrics& metrics = face_->size->metrics;
    ascender_ = Pixels(metrics.ascender);
    height_ = ascender_ - Pixels(metrics.descender);
}

Glyph RasterFace::glyph(char32_t code) {
    const FT_UInt index = FT_Get_Char_Index(face_.get(), CodePage1252Byte(code));
    if (FT_Load_Glyph(face_.get(), index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) return {};
    const FT_GlyphSlot slot = face_->glyph;
    Glyph glyph{slot->bitmap_left, slot->bitmap_top, Pixels(slot->advance.x), InkOf(slot->bitmap)};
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
            row[x] = row[x + 1] = 1;
        }
    }
    return {glyph.left, glyph.top, glyph.advance + 1, std::move(wider)};
}

}  // namespace text
