// The raster font reader against FreeType's reading of the same file, glyph
// by glyph, and on files cut short or with a header it must refuse.
#include "dissolve/text/fnt_font.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <fstream>
#include <iterator>
#include <string>

#include "dissolve/text/fon_file.h"
#include "tests/text/private_fontconfig.h"

namespace {

std::string DesignedFaceFile() {
    std::ifstream in(text_test::kWineSansSerif, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

widgets::Ink InkOf(const FT_Bitmap& bitmap) {
    widgets::Ink ink{static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows), {}};
    for (int y = 0; y < ink.height; ++y)
        for (int x = 0; x < ink.width; ++x)
            ink.mask.push_back((bitmap.buffer[y * bitmap.pitch + x / 8] >> (7 - x % 8)) & 1);
    return ink;
}

class FreeTypeFace {
public:
    explicit FreeTypeFace(long index) {
        FT_Init_FreeType(&library_);
        FT_New_Face(library_, text_test::kWineSansSerif.c_str(), index, &face_);
        if (face_) {
            FT_Select_Size(face_, 0);
            FT_Set_Charmap(face_, face_->charmaps[0]);
        }
    }
    ~FreeTypeFace() {
        if (face_) FT_Done_Face(face_);
        FT_Done_FreeType(library_);
    }
    FT_Face get() const { return face_; }

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

TEST(FntFont, EveryStrikeOfTheDesignedFaceReadsAsFreeTypeReadsIt) {
    const std::string file = DesignedFaceFile();
    const auto resources = text::FontResources(file);
    ASSERT_EQ(resources.size(), 3u);
    for (std::size_t index = 0; index < resources.size(); ++index) {
        const auto font = text::FntFont::Read(resources[index]);
        const FreeTypeFace face(static_cast<long>(index));
        ASSERT_TRUE(font && face.get()) << index;
        const FT_Face ft = face.get();
        EXPECT_EQ(font->family(), ft->family_name);
        EXPECT_EQ(font->pixels_per_em(), ft->available_sizes[0].y_ppem >> 6);
        EXPECT_EQ(font->ascent(), ft->size->metrics.ascender >> 6);
        EXPECT_EQ(font->pixel_height(), ft->available_sizes[0].height);
        for (int byte = 0; byte < 256; ++byte) {
            const FT_UInt glyph_index = FT_Get_Char_Index(ft, static_cast<FT_ULong>(byte));
            ASSERT_EQ(FT_Load_Glyph(ft, glyph_index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO), 0);
            const text::Glyph glyph = font->glyph(static_cast<unsigned char>(byte));
            const widgets::Ink expected = InkOf(ft->glyph->bitmap);
            EXPECT_EQ(glyph.left, ft->glyph->bitmap_left) << index << " " << byte;
            EXPECT_EQ(glyph.top, ft->glyph->bitmap_top) << index << " " << byte;
            EXPECT_EQ(glyph.advance, ft->glyph->advance.x >> 6) << index << " " << byte;
            EXPECT_EQ(glyph.ink.width, expected.width) << index << " " << byte;
            EXPECT_EQ(glyph.ink.height, expected.height) << index << " " << byte;
            EXPECT_EQ(glyph.ink.mask, expected.mask) << index << " " << byte;
        }
    }
}

// Cut anywhere, the file yields only resources that fit in what is left, the
// same bytes as in the whole file, and every glyph of them stays in bounds.
TEST(FontResources, AFileCutShortKeepsOnlyTheStrikesThatFitInIt) {
    const std::string whole = DesignedFaceFile();
    const auto all = text::FontResources(whole);
    ASSERT_EQ(all.size(), 3u);
    const std::size_t first_end = static_cast<std::size_t>(all[0].data() - whole.data()) +
                                  all[0].size();
    for (std::size_t length = 0; length <= whole.size(); length += 7) {
        const std::string cut = whole.substr(0, length);
        const auto resources = text::FontResources(cut);
        for (const std::string_view resource : resources) {
            const auto offset = static_cast<std::size_t>(resource.data() - cut.data());
            ASSERT_LE(offset + resource.size(), cut.size()) << length;
            EXPECT_EQ(resource, std::string_view(whole).substr(offset, resource.size()));
            const auto font = text::FntFont::Read(resource);
            for (int byte = 0; font && byte < 256; ++byte) {
                const widgets::Ink ink = font->glyph(static_cast<unsigned char>(byte)).ink;
                EXPECT_EQ(ink.mask.size(), static_cast<std::size_t>(ink.width * ink.height));
            }
        }
        if (length >= first_end) {
            EXPECT_GE(resources.size(), 1u) << length;
        }
    }
}

// A resource whose header declares what the reader cannot draw is refused;
// one whose glyph table or bitmaps lie past its end draws those as nothing.
TEST(FntFont, RefusesHeadersItCannotDrawAndDrawsNothingPastTheEnd) {
    const std::string whole = DesignedFaceFile();
    const std::string first(text::FontResources(whole).at(0));
    struct Case {
        const char* what;
        std::size_t at;
        std::string bytes;
    };
    const Case refused[] = {
        {"version 1", 0, std::string("\x00\x01", 2)},
        {"a vector font", 66, std::string("\x01\x00", 2)},
        {"no pixel height", 88, std::string("\x00\x00", 2)},
        {"first character after the last", 95, std::string("\xff\x20", 2)},
    };
    for (const Case& c : refused) {
        std::string changed = first;
        changed.replace(c.at, c.bytes.size(), c.bytes);
        EXPECT_FALSE(text::FntFont::Read(changed)) << c.what;
    }
    EXPECT_FALSE(text::FntFont::Read(first.substr(0, 100))) << "a header cut short";
    // Cut inside the character table: glyphs of the table's cut part come out
    // empty, as do those whose bitmap is past the end.
    const auto cut = text::FntFont::Read(first.substr(0, 140));
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->glyph('A').ink.width, 0);
    EXPECT_EQ(cut->glyph('A').ink.mask.size(), 0u);
}

}  // namespace
