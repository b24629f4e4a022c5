/*
 * Draws a caption in two passes over its characters, one to measure the line and one to stamp the
 * glyphs into it, then enlarges the result by the face's pixel scale. Everything costly is cached
 * in maps on the way: render gets a face from sized, which goes through found for the lookup and,
 * for outlines, through opened for the FreeType face. The references handed around stay good
 * because adding to a std::map does not move its other entries.
 */
#include "dissolve/text/glyph_renderer.h"

#include <algorithm>

#include "dissolve/runtime_error.h"
#include "dissolve/text/utf8.h"
#include "dissolve/text/outline_face.h"
#include "dissolve/text/raster_face.h"

namespace text {

namespace {

// Each pixel of `ink` as a square of `scale` pixels.
widgets::Ink Scaled(const widgets::Ink& ink, int scale) {
    if (scale == 1) return ink;
    widgets::Ink scaled{ink.width * scale, ink.height * scale, {}};
    scaled.mask.resize(static_cast<std::size_t>(scaled.width) * scaled.height);
    for (int y = 0; y < scaled.height; ++y) {
        for (int x = 0; x < scaled.width; ++x) {
            // Integer division repeats each source pixel: at scale 2, the pixel at x 5, y 3 comes
            // from x 2, y 1.
            scaled.mask[static_cast<std::size_t>(y) * scaled.width + x] =
                ink.mask[static_cast<std::size_t>(y / scale) * ink.width + x / scale];
        }
    }
    return scaled;
}

// Puts `glyph` into `line` with its pen position at `pen`, cut at the edges.
void Stamp(widgets::Ink& line, int ascender, int pen, const Glyph& glyph) {
    for (int y = 0; y < glyph.ink.height; ++y) {
        // The glyph's top is measured upwards from the baseline: with an ascender of 11 and a top
        // of 9, its first row lands in row 2.
        const int row = ascender - glyph.top + y;
        if (row < 0 || row >= line.height) continue;
        for (int x = 0; x < glyph.ink.width; ++x) {
            const int column = pen + glyph.left + x;
            // Only set pixels are written, so a glyph that overlaps its neighbour does not erase
            // it.
            if (column >= 0 && column < line.width &&
                glyph.ink.mask[static_cast<std::size_t>(y) * glyph.ink.width + x])
                line.mask[static_cast<std::size_t>(row) * line.width + column] = 1;
        }
    }
}

}  // namespace

GlyphRenderer::GlyphRenderer(int scale, std::vector<std::string> raster_files)
    : scale_(scale), lookup_(std::move(raster_files)) {}

FT_Library GlyphRenderer::freetype() {
    if (!library_) library_ = StartFreeType();
    return library_.get();
}

const FoundFace& GlyphRenderer::found(const toolkit::Font& font) {
    const auto key = std::make_pair(font.face, font.bold);
    if (const auto at = found_.find(key); at != found_.end()) return at->second;
    // The lookup finishes before anything is stored, so one that throws is tried again at the next
    // call.
    return found_.emplace(key, lookup_.find(font)).first->second;
}

// The map keeps ownership and the caller gets a bare pointer. faces_ is declared after opened_ and
// so is destroyed first, before the FreeType faces its outline faces were given.
FT_Face GlyphRenderer::opened(const std::string& file, long index) {
    FaceHandle& slot = opened_[{file, index}];
    // An empty slot is either new or left by an open that failed, which is then tried again.
    if (!slot) {
        slot = OpenFace(freetype(), file, index);
        if (!slot) throw RuntimeError("FreeType could not open the font file " + file + ".");
    }
    return slot.get();
}

GlyphRenderer::CachedFace& GlyphRenderer::sized(const toolkit::Font& font) {
    const FoundFace& face = found(font);
    const int pixels = PixelSize(font);
    if (!face.strikes.empty()) {
        const Strike& strike = ChooseStrike(face.strikes, pixels);
        // The key takes the strike's own size rather than the one asked for, so font sizes that
        // choose the same strike share its face and glyphs.
        CachedFace& cached = faces_[{strike.file, strike.index, strike.pixels_per_em, font.bold}];
        if (!cached.face)
            cached.face = std::make_unique<RasterFace>(strike.font, font.bold, scale_);
        return cached;
    }
    CachedFace& cached = faces_[{face.file, face.index, pixels, font.bold}];
    if (!cached.face)
        cached.face = std::make_unique<OutlineFace>(opened(face.file, face.index), face.file,
                                                    pixels, font.bold, scale_);
    return cached;
}

const Glyph& GlyphRenderer::glyph(CachedFace& face, char32_t code) {
    if (const auto at = face.glyphs.find(code); at != face.glyphs.end()) return at->second;
    return face.glyphs.emplace(code, face.face->glyph(code)).first->second;
}

widgets::Ink GlyphRenderer::render(const toolkit::Font& font, const std::string& text) {
    CachedFace& face = sized(font);
    const std::u32string codes = toolkit::DecodeUtf8(text);
    int width = 0;
    int pen = 0;
    for (const char32_t code : codes) {
        const Glyph& g = glyph(face, code);
        // Ink may reach past its advance. With the pen at 12, an advance of 6 and ink 7 wide from
        // the pen, the line must be 19 wide, not 18. Ink left of the line's start adds nothing and
        // is cut by Stamp.
        width = std::max({width, pen + g.advance, pen + g.left + g.ink.width});
        pen += g.advance;
    }
    // Empty text gives a line of no width but of the face's full height.
    widgets::Ink line{width, face.face->height(), {}};
    line.mask.assign(static_cast<std::size_t>(width) * line.height, 0);
    // The pen starts over and advances as in the first pass, so each glyph falls where it was
    // measured.
    pen = 0;
    for (const char32_t code : codes) {
        const Glyph& g = glyph(face, code);
        Stamp(line, face.face->ascender(), pen, g);
        pen += g.advance;
    }
    return Scaled(line, face.face->pixel_scale());
}

}  // namespace text
