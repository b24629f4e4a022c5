/*
 * Turns a caption into a one-bit ink mask the height of the font's line. A font is resolved to a
 * file, the file to an opened FreeType face, and the face to a sized one that caches its glyphs,
 * with a map at every stage so that repeated captions skip the work. Sizes of one file share a
 * single FreeType face and its glyph slot, so a size has to be made active before a glyph is
 * loaded through it. Rendering walks the text twice, first to measure the width and then to draw
 * into a mask of that width.
 */
#include "dissolve/x11/glyph_renderer.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SIZES_H

#include <algorithm>

#include "dissolve/runtime_error.h"
#include "dissolve/toolkit/utf8.h"

namespace toolkit::x11 {

// A file's face at one pixel size: a size object of its own on the file's
// face, which frees it.
struct GlyphRenderer::Face {
    // Borrowed from the map of opened files, so this struct must not close it.
    FT_Face face = nullptr;
    FT_Size size = nullptr;
    int ascender = 0;  // pixels above the baseline
    int height = 0;    // of a line
    FT_Pos embolden = 0;  // widening of each stem, 26.6
    std::map<char32_t, Glyph> glyphs;
};

void GlyphRenderer::FaceCloser::operator()(FT_FaceRec_* face) const {
    FT_Done_Face(face);
}

namespace {

// One pixel, in FreeType's 26.6 fixed point.
constexpr FT_Pos kEmboldenStrength = 64;

// Rounds to the nearest pixel, halves upward: 95 gives 1 and 96 gives 2. The shift also floors
// negative values, so -96 gives -1.
int Pixels(FT_Pos value_26_6) {
    return static_cast<int>((value_26_6 + 32) >> 6);
}

widgets::Ink InkOf(const FT_Bitmap& bitmap) {
    widgets::Ink ink{static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows), {}};
    ink.mask.resize(static_cast<std::size_t>(ink.width) * ink.height);
    for (int y = 0; y < ink.height; ++y) {
        const unsigned char* row = bitmap.buffer + y * bitmap.pitch;
        for (int x = 0; x < ink.width; ++x) {
            // Monochrome rows are packed eight pixels to a byte, leftmost in the highest bit: x =
            // 10 is bit 5 of byte 1. Other bitmaps are read as one byte per pixel and cut at half
            // coverage.
            const bool on = bitmap.pixel_mode == FT_PIXEL_MODE_MONO
                                ? (row[x / 8] >> (7 - x % 8)) & 1
                                : row[x] >= 128;
            ink.mask[static_cast<std::size_t>(y) * ink.width + x] = on;
        }
    }
    return ink;
}

}  // namespace

GlyphRenderer::GlyphRenderer(int scale) : scale_(scale) {
    if (FT_Init_FreeType(&library_) != 0) throw RuntimeError("FreeType could not start.");
}

GlyphRenderer::~GlyphRenderer() {
    // The faces must be closed while the library still lives. Left to the members' own destruction
    // they would be closed after it, when the library has already freed them.
    faces_.clear();
    opened_.clear();
    FT_Done_FreeType(library_);
}

const std::string& GlyphRenderer::file_of(const Font& font) {
    const auto key = std::make_pair(font.face, font.bold);
    if (const auto found = files_.find(key); found != files_.end()) return found->second;
    if (!lookup_) lookup_ = std::make_unique<toolkit::x11::FontLookup>();
    // A failed lookup throws before anything is stored, so the next call searches again.
    return files_.emplace(key, lookup_->find(font)).first->second;
}

FT_FaceRec_* GlyphRenderer::opened(const std::string& file) {
    auto& slot = opened_[file];
    if (!slot) {
        FT_Face face = nullptr;
        if (FT_New_Face(library_, file.c_str(), 0, &face) != 0)
            throw RuntimeError("FreeType could not open the font file " + file + ".");
        slot.reset(face);
    }
    return slot.get();
}

GlyphRenderer::Face& GlyphRenderer::open(const Font& font) {
    // Rounded to whole pixels before scaling, so 8 points at scale 2 is 11 * 2 = 22 pixels, not
    // 21.
    const std::pair<std::string, int> file(file_of(font), toolkit::x11::PixelSize(font) * scale_);
    std::unique_ptr<Face>& slot = faces_[file];
    if (!slot) {
        auto face = std::make_unique<Face>();
        face->face = opened(file.first);
        if (FT_New_Size(face->face, &face->size) != 0 || FT_Activate_Size(face->size) != 0 ||
            FT_Set_Pixel_Sizes(face->face, 0, static_cast<FT_UInt>(file.second)) != 0)
            throw RuntimeError("FreeType could not size the font file " + file.first + ".");
        const FT_Size_Metrics& metrics = face->size->metrics;
        face->ascender = Pixels(metrics.ascender);
        // The descender is negative below the baseline, so subtracting adds it: 12 and -3 make a
        // line of 15.
        face->height = face->ascender - Pixels(metrics.descender);
        if (font.bold && (face->face->style_flags & FT_STYLE_FLAG_BOLD) != 0)
            face->embolden = kEmboldenStrength * scale_;
        slot = std::move(face);
    }
    return *slot;
}

const GlyphRenderer::Glyph& GlyphRenderer::glyph(Face& face, char32_t code) {
    if (const auto found = face.glyphs.find(code); found != face.glyphs.end()) return found->second;
    Glyph glyph{0, 0, 0, {}};
    const FT_UInt index = FT_Get_Char_Index(face.face, code);
    // Another size of the same file may have been active since the last call. If any step fails,
    // the empty glyph is cached and takes no room in the text.
    if (FT_Activate_Size(face.size) == 0 &&
        FT_Load_Glyph(face.face, index, FT_LOAD_TARGET_MONO | FT_LOAD_NO_BITMAP) == 0) {
        const FT_GlyphSlot slot = face.face->glyph;
        // Hinted for one bit, a bold face at small sizes still has stems of
        // one pixel and looks regular; one more pixel across (scaled with
        // the screen) makes them two.
        if (face.embolden > 0 && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
            FT_Outline_EmboldenXY(&slot->outline, face.embolden, 0);
            slot->advance.x += face.embolden;
        }
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) == 0)
            glyph = {slot->bitmap_left, slot->bitmap_top, Pixels(slot->advance.x),
                     InkOf(slot->bitmap)};
    }
    return face.glyphs.emplace(code, std::move(glyph)).first->second;
}

widgets::Ink GlyphRenderer::render(const Font& font, const std::string& text) {
    Face& face = open(font);
    const std::u32string codes = DecodeUtf8(text);
    int width = 0;
    int pen = 0;
    for (const char32_t code : codes) {
        const Glyph& g = glyph(face, code);
        // Ink may reach past the advance: at pen 10, with advance 6, left 1 and ink 7 wide, the
        // width becomes 18 rather than 16.
        width = std::max({width, pen + g.advance, pen + g.left + g.ink.width});
        pen += g.advance;
    }
    widgets::Ink ink{width, face.height, {}};
    ink.mask.assign(static_cast<std::size_t>(width) * face.height, 0);
    pen = 0;
    for (const char32_t code : codes) {
        const Glyph& g = glyph(face, code);
        for (int y = 0; y < g.ink.height; ++y) {
            const int row = face.ascender - g.top + y;
            // Ink above or below the line, or left of the first pen position, is clipped so that
            // writes stay inside the mask.
            if (row < 0 || row >= face.height) continue;
            for (int x = 0; x < g.ink.width; ++x) {
                const int column = pen + g.left + x;
                if (column >= 0 && column < width && g.ink.mask[y * g.ink.width + x])
                    ink.mask[static_cast<std::size_t>(row) * width + column] = 1;
            }
        }
        pen += g.advance;
    }
    return ink;
}

}  // namespace toolkit::x11
