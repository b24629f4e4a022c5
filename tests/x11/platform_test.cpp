#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "dissolve/runtime_error.h"
#include "dissolve/x11/display_open.h"
#include "dissolve/x11/font_lookup.h"
#include "dissolve/x11/glyph_renderer.h"
#include "dissolve/x11/x11_display.h"
#include "dissolve/toolkit/toolkit.h"

namespace {

std::string ThrownBy(const std::function<void()>& action) {
    try {
        action();
    } catch (const RuntimeError& error) {
        return error.what();
    }
    return "(nothing thrown)";
}

// While it lives, fontconfig loads a configuration that names no fonts.
class NoFontsInstalled {
public:
    NoFontsInstalled() {
        std::ofstream(config_) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
        setenv("FONTCONFIG_FILE", config_.c_str(), 1);
    }
    ~NoFontsInstalled() {
        unsetenv("FONTCONFIG_FILE");
        std::filesystem::remove(config_);
    }
    NoFontsInstalled(const NoFontsInstalled&) = delete;
    NoFontsInstalled& operator=(const NoFontsInstalled&) = delete;

private:
    std::filesystem::path config_ = std::filesystem::temp_directory_path() /
                                    ("toolkit_x11_no_fonts_" + std::to_string(getpid()) + ".conf");
};

}  // namespace

TEST(Platform, WithoutADisplaySaysWhichDisplayAndWhyItCouldNotBeOpened) {
    struct Case {
        const char* display;  // null: not set
        const char* thrown;
    };
    const Case cases[] = {
        {nullptr, "no display: DISPLAY is not set, so there is no X server to show the window on"},
        {"", "no display: DISPLAY is not set, so there is no X server to show the window on"},
        {":9731",
         "cannot open the display \":9731\": no X server is running there "
         "(nothing listens at /tmp/.X11-unix/X9731)"},
        {"nonsense",
         "cannot open the display \"nonsense\": that is not a display name "
         "(host:number)"},
    };
    for (const Case& c : cases) {
        if (c.display) {
            setenv("DISPLAY", c.display, 1);
        } else {
            unsetenv("DISPLAY");
        }
        EXPECT_EQ(ThrownBy([] { toolkit::CreatePlatform(); }), c.thrown)
            << (c.display ? c.display : "(unset)");
    }
}

TEST(Platform, ScalesByTheNearestWholeFactorFrom144DotsPerInch) {
    struct Case {
        const char* resources;
        double dpi;
        int scale;
    };
    const Case cases[] = {
        {nullptr, 0, 1},
        {"Xft.antialias:\t1\n", 0, 1},
        {"Xft.dpi:\t96\n", 96, 1},
        {"Xcursor.size:\t24\nXft.dpi:\t143\n", 143, 1},
        {"Xft.dpi:\t144\n", 144, 2},  // 1.5 rounds to 2
        {"Xft.dpi:\t192\n", 192, 2},
        {"Xft.dpi:\t288", 288, 3},
    };
    for (const Case& c : cases) {
        const double dpi = toolkit::x11::XftDpi(c.resources);
        EXPECT_EQ(dpi, c.dpi) << (c.resources ? c.resources : "(none)");
        EXPECT_EQ(toolkit::x11::ScaleForDpi(dpi), c.scale) << dpi;
    }
}

TEST(FontLookup, StandsInForTheDesignedFaceByWeight) {
    const toolkit::x11::FontLookup fonts;
    struct Case {
        toolkit::Font font;
        const char* file;
    };
    const Case cases[] = {
        {{"MS Sans Serif", 8.25, true}, "LiberationSans-Bold.ttf"},
        {{"MS Sans Serif", 8.25, false}, "LiberationSans-Regular.ttf"},
        {{"DejaVu Sans", 9.75, true}, "DejaVuSans-Bold.ttf"},  // an installed face is used itself
    };
    for (const Case& c : cases) {
        EXPECT_EQ(std::filesystem::path(fonts.find(c.font)).filename(), c.file)
            << c.font.face << c.font.bold;
    }
}

TEST(FontLookup, NoInstalledStandInIsARuntimeErrorNamingTheFamiliesTried) {
    const NoFontsInstalled no_fonts;
    const toolkit::x11::FontLookup fonts;
    EXPECT_EQ(ThrownBy([&] {
                  fonts.find({"MS Sans Serif", 8.25, true});
              }),
              "font \"MS Sans Serif\" bold: not installed, nor any stand-in for it "
              "(tried MS Sans Serif, Liberation Sans, DejaVu Sans)");
}

TEST(FontLookup, PixelSizeIsThePointSizeAt96DotsPerInch) {
    EXPECT_EQ(toolkit::x11::PixelSize({"", 8.25, true}), 11);
    EXPECT_EQ(toolkit::x11::PixelSize({"", 9.75, true}), 13);
    EXPECT_EQ(toolkit::x11::PixelSize({"", 12, false}), 16);
    EXPECT_EQ(toolkit::x11::PixelSize({"", 0.1, false}), 1);
}

TEST(GlyphRenderer, AFontNotInstalledFailsEveryRenderWithTheLookupsError) {
    const NoFontsInstalled no_fonts;
    toolkit::x11::GlyphRenderer text(1);
    for (const char* caption : {"Thanks", "Yes"}) {
        EXPECT_EQ(ThrownBy([&] {
                      text.render({"MS Sans Serif", 8.25, false}, caption);
                  }),
                  "font \"MS Sans Serif\": not installed, nor any stand-in for it "
                  "(tried MS Sans Serif, Liberation Sans, DejaVu Sans)")
            << caption;
    }
}

TEST(GlyphRenderer, DrawsALineOfTheFontsHeightAndScalesWithTheScreen) {
    toolkit::x11::GlyphRenderer normal(1);
    toolkit::x11::GlyphRenderer doubled(2);
    const toolkit::Font font{"MS Sans Serif", 8.25, true};
    const widgets::Ink one = normal.render(font, "Thanks");
    const widgets::Ink two = doubled.render(font, "Thanks");
    EXPECT_EQ(one.height, normal.render(font, "").height);
    EXPECT_GT(one.width, 25);
    EXPECT_NEAR(two.width, 2 * one.width, one.width / 5);  // hinting rounds each advance
    EXPECT_NEAR(two.height, 2 * one.height, 2);
    // Bytes that are not UTF-8 take a character's place each, not nothing.
    EXPECT_GT(normal.render(font, "a\xff\xfe").width, normal.render(font, "a").width + 8);
}

// One file's face serves each size it is drawn at: sizes drawn in turn by one
// renderer come out as each does alone.
TEST(GlyphRenderer, SizesOfOneFaceDrawnInTurnEachMatchTheSizeDrawnAlone) {
    const toolkit::Font small{"MS Sans Serif", 8.25, true};
    const toolkit::Font large{"MS Sans Serif", 9.75, true};
    const toolkit::Font doubled{"MS Sans Serif", 16.5, true};
    auto alone = [](const toolkit::Font& font, const char* text) {
        return toolkit::x11::GlyphRenderer(1).render(font, text);
    };
    toolkit::x11::GlyphRenderer shared(1);
    struct Case {
        const toolkit::Font& font;
        const char* text;
    };
    const Case cases[] = {{large, "Backup Files Now?"}, {small, "Yes"}, {doubled, "No"},
                          {small, "Files"},             {large, "Yes"}, {doubled, "Files"}};
    for (const Case& c : cases) {
        const widgets::Ink ink = shared.render(c.font, c.text);
        const widgets::Ink expected = alone(c.font, c.text);
        EXPECT_EQ(ink.width, expected.width) << c.font.points << " " << c.text;
        EXPECT_EQ(ink.height, expected.height) << c.font.points << " " << c.text;
        EXPECT_EQ(ink.mask, expected.mask) << c.font.points << " " << c.text;
    }
}

TEST(GlyphRenderer, BoldStemsAreTwoPixelsWideAtEightPoints) {
    toolkit::x11::GlyphRenderer text(1);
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
