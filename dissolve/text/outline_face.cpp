#include "dissolve/text/outline_face.h"

#include FT_OUTLINE_H

#include "dissolve/runtime_error.h"

namespace text {

namespace {

// One pixel, in FreeType's 26.6 fixed point.
constexpr FT_Pos kEmboldenStrength = 64;

}  // namespace

OutlineFace::OutlineFace(FT_Face face, const std::string& file, int pixels, bool bold, int scale)
    : face_(face) {
    FT_Size size = nullptr;
    if (FT_New_Size(face_, &size) != 0)
        throw RuntimeError("FreeType could not size the font file " + file + ".");
    size_.reset(size);
    if (FT_Activate_Size(size) != 0 ||
        FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixels * scale)) != 0)
        throw RuntimeError("FreeType could not size the font file " + file + ".");
    const FT_Size_Metrics& metrics = size->metrics;
    ascender_ = Pixels(metrics.ascender);
    height_ = ascender_ - Pixels(metrics.descender);
    if (bold && (face_->style_flags & FT_STYLE_FLAG_BOLD) != 0)
        embolden_ = kEmboldenStrength * scale;
}

Glyph OutlineFace::glyph(char32_t code) {
    const FT_UInt index = FT_Get_Char_Index(face_, code);
    if (FT_Activate_Size(size_.get()) != 0 ||
        FT_Load_Glyph(face_, index, FT_LOAD_TARGET_MONO | FT_LOAD_NO_BITMAP) != 0)
        return {};
    const FT_GlyphSlot slot = face_->glyph;
    // Hinted for one bit, a bold face at small sizes still has stems of one
    // pixel and looks regular; one more pixel across (scaled with the
    // screen) makes them two.
    if (embolden_ > 0 && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        FT_Outline_EmboldenXY(&slot->outline, embolden_, 0);
        slot->advance.x += embolden_;
    }
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) return {};
    return {slot->bitmap_left, slot->bitmap_top, Pixels(slot->advance.x), InkOf(slot->bitmap)};
}

}  // namespace text
