#include "dissolve/text/outline_face.h"

#include "dissolve/runtime_error.h"

namespace text {

namespace {

// One pixel, in FreeType's 26.6 fixed point.
constexpr FT_Pos kEmboldenStrength = 64;

// FreeType's 26.6 fixed point rounded to whole pixels.
int Pixels(FT_Pos value_26_6) {
    return static_cast<int>((value_26_6 + 32) >> 6);
}

// The ink of a rendered glyph bitmap, one byte a pixel.
widgets::Ink InkOf(const FT_Bitmap& bitmap) {
    widgets::Ink ink{static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows), {}};
    ink.mask.resize(static_cast<std::size_t>(ink.width) * ink.height);
    for (int y = 0; y < ink.height; ++y) {
        const unsigned char* row = bitmap.buffer + y * bitmap.pitch;
        for (int x = 0; x < ink.width; ++x) {
            const bool on = bitmap.pixel_mode == FT_PIXEL_MODE_MONO
                                ? (row[x / 8] >> (7 - x % 8)) & 1
                                : row[x] >= 128;
            ink.mask[static_cast<std::size_t>(y) * ink.width + x] = on;
        }
    }
    return ink;
}

}  // namespace

OutlineFace::OutlineFace(FT_Face face, const std::string& file, int pixels, bool bold, int scale)
    : face_(face) {
    const FreetypeLibrary& ft = Freetype();
    FT_Size size = nullptr;
    if (ft.new_size(face_, &size) != 0)
        throw RuntimeError("FreeType could not size the font file " + file + ".");
    size_.reset(size);
    if (ft.activate_size(size) != 0 ||
        ft.set_pixel_sizes(face_, 0, static_cast<FT_UInt>(pixels * scale)) != 0)
        throw RuntimeError("FreeType could not size the font file " + file + ".");
    const FT_Size_Metrics& metrics = size->metrics;
    ascender_ = Pixels(metrics.ascender);
    height_ = ascender_ - Pixels(metrics.descender);
    if (bold && (face_->style_flags & FT_STYLE_FLAG_BOLD) != 0)
        embolden_ = kEmboldenStrength * scale;
}

Glyph OutlineFace::glyph(char32_t code) {
    const FreetypeLibrary& ft = Freetype();
    const FT_UInt index = ft.get_char_index(face_, code);
    if (ft.activate_size(size_.get()) != 0 ||
        ft.load_glyph(face_, index, FT_LOAD_TARGET_MONO | FT_LOAD_NO_BITMAP) != 0)
        return {};
    const FT_GlyphSlot slot = face_->glyph;
    // Hinted for one bit, a bold face at small sizes still has stems of one
    // pixel and looks regular; one more pixel across (scaled with the
    // screen) makes them two.
    if (embolden_ > 0 && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        ft.outline_embolden_xy(&slot->outline, embolden_, 0);
        slot->advance.x += embolden_;
    }
    if (ft.render_glyph(slot, FT_RENDER_MODE_MONO) != 0) return {};
    return {slot->bitmap_left, slot->bitmap_top, Pixels(slot->advance.x), InkOf(slot->bitmap)};
}

}  // namespace text
