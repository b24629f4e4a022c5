// The lines the renderer draws: the designed raster face as GDI draws it,
// and the outline stand-ins where it is missing.
#include "dissolve/text/glyph_renderer.h"

#include <gtest/gtest.h>

#include <string>

#include "dissolve/runtime_error.h"
#include "tests/text/private_fontconfig.h"

namespace {

const toolkit::Font kButtons{"MS Sans Serif", 8.25, true};
const toolkit::Font kLabel{"MS Sans Serif", 9.75, true};

// A renderer that finds no raster face of its own: the stand-ins.
text::GlyphRenderer StandIns(int scale) {
    return text::GlyphRenderer(scale, {});
}

int InkCount(const widgets::Ink& ink) {
    int count = 0;
    for (const auto pixel : ink.mask) count += pixel != 0;
    return count;
}

TEST(RasterFace, DrawsTheStrikeOfEachSizeAtItsCellHeight) {
    text::GlyphRenderer text(1);
    // The 8- and 10-point strikes, 13 and 16 pixels from top to bottom.
    EXPECT_EQ(text.render(kButtons, "Yes").height, 13);
    EXPECT_EQ(text.render(kLabel, "Backup Files Now?").height, 16);
    EXPECT_EQ(text.render({"MS Sans Serif", 8.25, false}, "").height, 13);
}

// Simulated bold: every glyph of the regular face drawn again one pixel to
// the right, each with one pixel more advance.
TEST(RasterFace, BoldIsEachRegularGlyphOverstruckOnePixelToTheRight) {
    text::GlyphRenderer text(1);
    for (const toolkit::Font& bold : {kButtons, kLabel}) {
        const toolkit::Font regular{bold.face, bold.points, false};
        const std::string caption = "Backup Files Now? Yes No Thanks";
        widgets::Ink expected{0, text.render(regular, "").height, {}};
        std::vector<widgets::Ink> glyphs;
        for (const char c : caption) {
            glyphs.push_back(text.render(regular, std::string(1, c)));
            expected.width += glyphs.back().width + 1;
        }
        expected.mask.assign(static_cast<std::size_t>(expected.width) * expected.height, 0);
        int pen = 0;
        for (const widgets::Ink& glyph : glyphs) {
            for (int y = 0; y < glyph.height; ++y)
                for (int x = 0; x < glyph.width; ++x)
                    if (glyph.mask[y * glyph.width + x])
                        for (const int dx : {0, 1})
                            expected.mask[y * expected.width + pen + x + dx] = 1;
            pen += glyph.width + 1;
        }
        const widgets::Ink drawn = text.render(bold, caption);
        ASSERT_EQ(drawn.width, expected.width) << bold.points;
        ASSERT_EQ(drawn.height, expected.height) << bold.points;
        EXPECT_EQ(drawn.mask, expected.mask) << bold.points;
        EXPECT_GT(InkCount(drawn), InkCount(text.render(regular, caption))) << bold.points;
    }
}

TEST(RasterFace, OnADoubledScreenEachPixelOfTheStrikeIsDoubled) {
    text::GlyphRenderer normal(1);
    text::GlyphRenderer doubled(2);
    const widgets::Ink one = normal.render(kButtons, "Thanks");
    const widgets::Ink two = doubled.render(kButtons, "Thanks");
    ASSERT_EQ(two.width, 2 * one.width);
    ASSERT_EQ(two.height, 2 * one.height);
    for (int y = 0; y < two.height; ++y)
        for (int x = 0; x < two.width; ++x)
            ASSERT_EQ(two.mask[y * two.width + x], one.mask[y / 2 * one.width + x / 2])
                << x << "," << y;
}

TEST(RasterFace, DrawsCharactersByTheirCodePage1252Byte) {
    text::GlyphRenderer text(1);
    const toolkit::Font font{"MS Sans Serif", 8.25, false};
    // U+2026 is byte 0x85, three dots; U+0100 is not in the code page.
    EXPECT_NE(text.render(font, "\u2026").mask, text.render(font, "?").mask);
    EXPECT_GT(InkCount(text.render(font, "\u2026")), 2);
    EXPECT_EQ(text.render(font, "\u0100").mask, text.render(font, "?").mask);
    EXPECT_EQ(text.render(font, "\xff").mask, text.render(font, "?").mask);  // not UTF-8
}

TEST(OutlineStandIn, AFontNotInstalledFailsEveryRenderWithTheLookupsError) {
    const text_test::PrivateFontconfig no_fonts;
    text::GlyphRenderer text = StandIns(1);
    for (const char* caption : {"Thanks", "Yes"}) {
        try {
            text.render({"MS Sans Serif", 8.25, false}, caption);
            ADD_FAILURE() << "nothing thrown for " << caption;
        } catch (const RuntimeError& error) {
            EXPECT_STREQ(error.what(),
                         "The font \"MS Sans Serif\" is not installed, nor any stand-in for it "
                         "(tried MS Sans Serif, Liberation Sans, DejaVu Sans).");
        }
    }
}

TEST(OutlineStandIn, DrawsALineOfTheFontsHeightAndScalesWithTheScreen) {
    text::GlyphRenderer normal = StandIns(1);
    text::GlyphRenderer doubled = StandIns(2);
    const widgets::Ink one = normal.render(kButtons, "Thanks");
    const widgets::Ink two = doubled.render(kButtons, "Thanks");
    EXPECT_EQ(one.height, normal.render(kButtons, "").height);
    EXPECT_GT(one.width, 25);
    EXPECT_NEAR(two.width, 2 * one.width, one.width / 5);  // hinting rounds each advance
    EXPECT_NEAR(two.height, 2 * one.height, 2);
    // Bytes that are not UTF-8 take a character's place each, not nothing.
    EXPECT_GT(normal.render(kButtons, "a\xff\xfe").width, normal.render(kButtons, "a").width + 8);
}

TEST(OutlineStandIn, BoldStemsAreTwoPixelsWideAtEightPoints) {
    text::GlyphRenderer text = StandIns(1);
    // The widest row of "l" is its stem.
    auto stem = [&](bool bold) {
        const widgets::Ink ink = text.render({"MS Sans Serif", 8.25, bold}, "l");
        int widest = 0;
        for (int y = 0; y < ink.height; ++y) {
            int row = 0;
            for (int x = 0; x < ink.width; ++x) row += ink.mask[y * ink.width + x];
            widest = std::max(widest, row);
        }
        return widest;
    };
    EXPECT_EQ(stem(false), 1);
    EXPECT_EQ(stem(true), 2);
}

// One file's face serves each size it is drawn at: sizes drawn in turn by
// one renderer come out as each does alone, raster strikes and outlines.
TEST(GlyphRenderer, SizesOfOneFaceDrawnInTurnEachMatchTheSizeDrawnAlone) {
    const toolkit::Font doubled{"MS Sans Serif", 16.5, true};
    for (const bool raster : {true, false}) {
        auto renderer = [&] { return raster ? text::GlyphRenderer(1) : StandIns(1); };
        text::GlyphRenderer shared = renderer();
        struct Case {
            const toolkit::Font& font;
            const char* text;
        };
        const Case cases[] = {{kLabel, "Backup Files Now?"}, {kButtons, "Yes"}, {doubled, "No"},
                              {kButtons, "Files"},           {kLabel, "Yes"},   {doubled, "Files"}};
        for (const Case& c : cases) {
            const widgets::Ink ink = shared.render(c.font, c.text);
            const widgets::Ink expected = renderer().render(c.font, c.text);
            EXPECT_EQ(ink.width, expected.width) << raster << " " << c.font.points << " " << c.text;
            EXPECT_EQ(ink.height, expected.height) << raster << " " << c.font.points;
            EXPECT_EQ(ink.mask, expected.mask) << raster << " " << c.font.points << " " << c.text;
        }
    }
}

}  // namespace
