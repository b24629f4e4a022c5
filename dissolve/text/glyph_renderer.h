// Renders captions into ink masks, one solid colour without blending: in a
// raster face as GDI draws it, or in an outline stand-in. Each font's face
// is looked up once, at its first use; an outline file's face is opened
// once, whatever sizes it is drawn at; each glyph is rendered once.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "dissolve/text/font_lookup.h"
#include "dissolve/text/freetype_handles.h"
#include "dissolve/text/sized_face.h"
#include "dissolve/toolkit/toolkit.h"
#include "dissolve/widgets/ink.h"

namespace text {

class GlyphRenderer {
public:
    // `scale` is the screen's whole factor; `raster_files` are where the
    // lookup looks for raster faces before fontconfig.
    explicit GlyphRenderer(int scale,
                           std::vector<std::string> raster_files = DistributionRasterFiles());

    // `text` (UTF-8) as a line of the font's height. Throws RuntimeError
    // when neither the font nor a stand-in is installed, or FreeType, needed
    // for a stand-in, cannot be loaded or cannot open the file found.
    widgets::Ink render(const toolkit::Font& font, const std::string& text);

private:
    struct CachedFace {
        std::unique_ptr<SizedFace> face;
        std::map<char32_t, Glyph> glyphs;
    };
    // A face by its file, its index there, its pixel size and whether bold.
    using FaceKey = std::tuple<std::string, long, int, bool>;

    CachedFace& sized(const toolkit::Font& font);
    const FoundFace& found(const toolkit::Font& font);
    FT_Library freetype();
    FT_Face opened(const std::string& file, long index);
    const Glyph& glyph(CachedFace& face, char32_t code);

    int scale_;
    // Started for the first outline face; declared before the faces so that
    // it goes after them.
    LibraryHandle library_;
    FontLookup lookup_;
    std::map<std::pair<std::string, bool>, FoundFace> found_;    // by face name and weight
    std::map<std::pair<std::string, long>, FaceHandle> opened_;  // outline faces by file and index
    std::map<FaceKey, CachedFace> faces_;
};

}  // namespace text
