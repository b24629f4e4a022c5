// Renders captions with FreeType into ink masks: monochrome glyphs, hinted
// for a one-bit target so stems stay whole pixels and text stays crisp.
// Each face is found through fontconfig and its file opened once, at its
// first use, whatever sizes it is drawn at; each glyph is rendered once.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "dissolve/x11/font_lookup.h"
#include "dissolve/toolkit/toolkit.h"
#include "dissolve/widgets/ink.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace toolkit::x11 {

class GlyphRenderer {
public:
    // `scale` multiplies every font's size. Throws RuntimeError when
    // FreeType cannot start.
    explicit GlyphRenderer(int scale);
    ~GlyphRenderer();
    GlyphRenderer(const GlyphRenderer&) = delete;
    GlyphRenderer& operator=(const GlyphRenderer&) = delete;

    // Throws RuntimeError when neither the font nor a stand-in is installed,
    // or the file found cannot be opened.
    widgets::Ink render(const Font& font, const std::string& text);

private:
    struct Glyph {
        int left;     // from the pen position
        int top;      // above the baseline
        int advance;  // pixels to the next pen position
        widgets::Ink ink;
    };
    struct Face;
    struct FaceCloser {
        void operator()(FT_FaceRec_* face) const;
    };
    Face& open(const Font& font);
    const std::string& file_of(const Font& font);
    FT_FaceRec_* opened(const std::string& file);
    const Glyph& glyph(Face& face, char32_t code);

    int scale_;
    std::unique_ptr<FontLookup> lookup_;  // made at the first use
    FT_LibraryRec_* library_ = nullptr;
    std::map<std::pair<std::string, bool>, std::string> files_;  // by face name and weight
    std::map<std::string, std::unique_ptr<FT_FaceRec_, FaceCloser>> opened_;  // by file
    std::map<std::pair<std::string, int>, std::unique_ptr<Face>> faces_;  // by file and pixel size
};

}  // namespace toolkit::x11
