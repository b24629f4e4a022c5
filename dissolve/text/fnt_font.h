// One strike of a Windows raster font (a FONT resource, versions 2 and 3):
// its metrics, its face name and its glyphs, one bit a pixel, indexed by
// their code page byte. Any bytes may come in: whatever does not fit is
// refused or drawn as nothing, never read past.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "dissolve/text/sized_face.h"

namespace text {

class FntFont {
public:
    // The strike `resource` holds; none when it is not a raster font of
    // version 2 or 3, or its header does not fit in it.
    static std::optional<FntFont> Read(std::string_view resource);

    const std::string& family() const { return family_; }
    int weight() const { return weight_; }
    bool italic() const { return italic_; }
    int ascent() const { return ascent_; }
    int pixel_height() const { return pixel_height_; }  // of each glyph's cell
    // The character height: the cell less its internal leading.
    int pixels_per_em() const { return pixel_height_ - internal_leading_; }

    // The glyph of `byte` at the pen on the baseline: the font's default
    // character for a byte it lacks; an empty glyph where the bitmap does
    // not fit in the resource.
    Glyph glyph(unsigned char byte) const;

private:
    FntFont() = default;

    std::string bytes_;  // the resource
    std::string family_;
    int version_ = 0;
    int weight_ = 0;
    bool italic_ = false;
    int ascent_ = 0;
    int internal_leading_ = 0;
    int pixel_height_ = 0;
    unsigned char first_char_ = 0;
    unsigned char last_char_ = 0;
    unsigned char default_char_ = 0;  // counted from the first
};

}  // namespace text
