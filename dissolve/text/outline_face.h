// An outline face at one pixel size, the stand-ins' way: monochrome glyphs
// hinted for a one-bit target, so stems stay whole pixels and text stays
// crisp, rendered at the screen's scale.
#pragma once

#include <memory>
#include <string>

#include "dissolve/text/freetype_handles.h"
#include "dissolve/text/sized_face.h"

namespace text {

class OutlineFace final : public SizedFace {
public:
    // A size of its own on `face`, which must outlive it. Throws
    // RuntimeError naming `file` when FreeType cannot size the face.
    OutlineFace(FT_Face face, const std::string& file, int pixels, bool bold, int scale);

    int ascender() const override { return ascender_; }
    int height() const override { return height_; }
    int pixel_scale() const override { return 1; }
    Glyph glyph(char32_t code) override;

private:
    struct SizeDone {
        void operator()(FT_Size size) const { Freetype().done_size(size); }
    };

    FT_Face face_;
    std::unique_ptr<FT_SizeRec_, SizeDone> size_;
    int ascender_ = 0;
    int height_ = 0;
    FT_Pos embolden_ = 0;  // widening of each stem, 26.6
};

}  // namespace text
