/*
 * Checks how the SDL side reports a missing display or missing fonts, and how it picks a font file
 * and pixel size. Failures come back as text through ThrownBy, so the exact message is compared.
 * The tests change process-wide environment variables, so they must not run in parallel threads of
 * one process.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "dissolve/runtime_error.h"
#include "dissolve/sdl/font_lookup.h"
#include "dissolve/sdl/text_renderer.h"
#include "dissolve/toolkit/toolkit.h"

namespace {

// An exception that is not a RuntimeError passes through to the test framework. The text for no
// exception matches no expected message, so a missing error shows up as a plain mismatch.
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
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the variable names it.
        std::ofstream(config_) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
        setenv("FONTCONFIG_FILE", config_.c_str(), 1);
    }
    ~NoFontsInstalled() {
        unsetenv("FONTCONFIG_FILE");
        std::filesystem::remove(config_);
    }
    // A copy's destructor would remove the file while the first object still needs it.
    NoFontsInstalled(const NoFontsInstalled&) = delete;
    NoFontsInstalled& operator=(const NoFontsInstalled&) = delete;

private:
    // The process id keeps test processes that run at the same time from sharing the file.
    std::filesystem::path config_ = std::filesystem::temp_directory_path() /
                                    ("toolkit_sdl_no_fonts_" + std::to_string(getpid()) + ".conf");
};

}  // namespace

TEST(Platform, WithoutADisplayThrowsNoDisplay) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    EXPECT_EQ(ThrownBy([] { toolkit::CreatePlatform(); }), "no display");
}

// SDL can start these drivers without a screen, so the error has to come from a check of the
// driver and not from SDL failing.
TEST(Platform, AnOffScreenDriverCountsAsNoDisplay) {
    for (const char* driver : {"offscreen", "dummy"}) {
        setenv("SDL_VIDEODRIVER", driver, 1);
        EXPECT_EQ(ThrownBy([] { toolkit::CreatePlatform(); }), "no display") << driver;
    }
}

TEST(FontLookup, StandsInForTheDesignedFaceByWeight) {
    const toolkit::sdl::FontLookup fonts;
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
        // Only the file name is compared, since the font folders differ between systems.
        EXPECT_EQ(std::filesystem::path(fonts.find(c.font)).filename(), c.file)
            << c.font.face << c.font.bold;
    }
}

TEST(FontLookup, NoInstalledStandInIsARuntimeErrorNamingTheFamiliesTried) {
    const NoFontsInstalled no_fonts;
    const toolkit::sdl::FontLookup fonts;
    EXPECT_EQ(ThrownBy([&] {
                  fonts.find({"MS Sans Serif", 8.25, true});
              }),
              "font \"MS Sans Serif\" bold: not installed, nor any stand-in for it "
              "(tried MS Sans Serif, Liberation Sans, DejaVu Sans)");
}

TEST(FontLookup, PixelSizeIsThePointSizeAt96DotsPerInch) {
    EXPECT_EQ(toolkit::sdl::PixelSize({"", 8.25, true}), 11);
    EXPECT_EQ(toolkit::sdl::PixelSize({"", 9.75, true}), 13);
    EXPECT_EQ(toolkit::sdl::PixelSize({"", 12, false}), 16);
    EXPECT_EQ(toolkit::sdl::PixelSize({"", 0.1, false}), 1);
}

// The second caption shows that a failed lookup leaves nothing behind that would let a later
// render succeed.
TEST(TextRenderer, AFontNotInstalledFailsEveryRenderWithTheLookupsError) {
    const NoFontsInstalled no_fonts;
    toolkit::sdl::TextRenderer text(std::make_unique<toolkit::sdl::FontLookup>());
    for (const char* caption : {"Thanks", "Yes"}) {
        EXPECT_EQ(ThrownBy([&] {
                      text.render({"MS Sans Serif", 8.25, false}, caption);
                  }),
                  "font \"MS Sans Serif\": not installed, nor any stand-in for it "
                  "(tried MS Sans Serif, Liberation Sans, DejaVu Sans)")
            << caption;
    }
}
