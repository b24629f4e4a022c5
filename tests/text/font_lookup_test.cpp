// Which face the lookup takes: the designed raster face where it is
// installed, else a stand-in, with fontconfig's rules as it loads them.
#include "dissolve/text/font_lookup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "dissolve/runtime_error.h"
#include "tests/text/private_fontconfig.h"

namespace {

namespace fs = std::filesystem;
using text_test::InstalledFont;
using text_test::PrivateFontconfig;

// 8.25 points come to 11 pixels at 96 dots per inch, the smallest of the three strikes.
const toolkit::Font kButtonFont{"MS Sans Serif", 8.25, true};

// Keeps the order of the strikes, so comparing the result checks their order as well as their
// sizes.
std::vector<int> EmsOf(const text::FoundFace& face) {
    std::vector<int> ems;
    for (const text::Strike& strike : face.strikes) ems.push_back(strike.pixels_per_em);
    return ems;
}

class FontLookupTest : public testing::Test {
protected:
    // What a lookup that finds no raster file of its own finds for `font`.
    text::FoundFace find_through_fontconfig(const toolkit::Font& font) {
        // The empty list leaves no raster file to try, so the result depends on fontconfig alone,
        // even on a machine where the designed face is installed.
        text::FontLookup lookup(std::vector<std::string>{});
        return lookup.find(font);
    }
};

TEST_F(FontLookupTest, FindsTheDesignedFacesStrikesWhereDebianInstallsThem) {
    // Under a configuration that names no fonts at all: no fontconfig needed.
    const PrivateFontconfig no_fonts("", false);
    // Built without a list, the lookup uses its own default places for the raster file.
    text::FontLookup lookup;
    const text::FoundFace face = lookup.find(kButtonFont);
    EXPECT_EQ(EmsOf(face), (std::vector<int>{11, 13, 16}));
    for (const text::Strike& strike : face.strikes)
        EXPECT_EQ(strike.file, text_test::kWineSansSerif);
}

TEST_F(FontLookupTest, AFileOfAnotherFamilyOrNoFontIsNotTheDesignedFace) {
    // Resolved before the private configuration exists: InstalledFont reads whichever
    // configuration is in force, and the next line puts one without fonts in force.
    const fs::path other = InstalledFont("DejaVu Sans:bold");
    const PrivateFontconfig no_fonts("", false);
    // One path holds a real font of the wrong family and the other does not exist. Both have to be
    // passed over, and as fontconfig has nothing to offer either, the lookup throws.
    text::FontLookup lookup({other.string(), "/nonexistent/sserife.fon"});
    EXPECT_THROW(lookup.find(kButtonFont), RuntimeError);
}

TEST(ChooseStrike, TakesTheLargestNoTallerElseTheSmallest) {
    // The strikes differ only in index and size, so the size alone tells which one was chosen.
    const std::vector<text::Strike> strikes = {{"a", 0, 11, nullptr}, {"a", 1, 13, nullptr}, {"a", 2, 16, nullptr}};
    // Pairs of wanted pixels and chosen strike. 12 lies between 11 and 13 and takes 11, 22 is
    // above them all and takes 16, and 10 has no strike small enough, so it falls back to 11.
    const std::pair<int, int> cases[] = {{11, 11}, {13, 13}, {12, 11}, {15, 13},
                                         {22, 16}, {10, 11}, {1, 11}};
    for (const auto& [pixels, em] : cases)
        EXPECT_EQ(text::ChooseStrike(strikes, pixels).pixels_per_em, em) << pixels;
}

// The designed face missing from the distribution's place: fontconfig's
// configuration decides, rules and folders wherever they are declared.
TEST_F(FontLookupTest, FontconfigsRulesDecideWhereTheDesignedFaceIsNotInstalled) {
    // Both fonts are looked up in the machine's own configuration, before the loop replaces it
    // with private ones.
    const fs::path liberation = InstalledFont("Liberation Sans:bold");
    const fs::path dejavu = InstalledFont("DejaVu Sans:bold");
    struct Case {
        const char* what;
        std::string rules;      // in the main file
        std::string rule_file;  // in conf.d
        bool main_names_fonts;  // the main file names the font folder
        bool with_raster_copy;  // a copy of the designed face's strikes there
        // A function rather than a string, because each case has its own font folder, whose path
        // is known only once its configuration is built.
        std::function<std::string(const fs::path& fonts)> expected;  // file, or "strikes"
    };
    // An absolute glob: fontconfig 2.15 (Debian 13) makes a relative one
    // absolute against the working directory.
    const std::string reject_liberation = "<selectfont><rejectfont><glob>/*/" +
                                          liberation.filename().string() +
                                          "</glob></rejectfont></selectfont>\n";
    // Matches by property rather than by file name: bitmap fonts are those that are not scalable,
    // so the copied strikes are rejected and the outline fonts stay.
    const std::string reject_bitmaps =
        "<selectfont><rejectfont><pattern><patelt name=\"scalable\"><bool>false</bool>"
        "</patelt></pattern></rejectfont></selectfont>\n";
    const Case cases[] = {
        {"the first stand-in", "", "", true, false,
         [&](const fs::path& fonts) { return (fonts / liberation.filename()).string(); }},
        {"rejectfont in the main file", reject_liberation, "", true, false,
         [&](const fs::path& fonts) { return (fonts / dejavu.filename()).string(); }},
        {"rejectfont in conf.d", "", reject_liberation, true, false,
         [&](const fs::path& fonts) { return (fonts / dejavu.filename()).string(); }},
        {"a folder named in conf.d", "", "", false, false,
         [&](const fs::path& fonts) { return (fonts / liberation.filename()).string(); }},
        {"the user's copy of the designed face", "", "", true, true,
         [](const fs::path&) { return std::string("strikes"); }},
        {"bitmap fonts rejected, as Debian does", "", reject_bitmaps, true, true,
         [&](const fs::path& fonts) { return (fonts / liberation.filename()).string(); }},
    };
    for (const Case& c : cases) {
        // Lives for one case; its destructor removes the folder and the environment variable
        // before the next case sets up its own.
        const PrivateFontconfig config(c.rules, c.main_names_fonts);
        // When the main file does not name the font folder, the rule file in conf.d must, or no
        // font would be found at all.
        const std::string folder_rule =
            c.main_names_fonts ? "" : "<dir>" + config.fonts().string() + "</dir>\n";
        config.add_rule_file("50-test.conf", folder_rule + c.rule_file);
        config.install(liberation);
        config.install(dejavu);
        if (c.with_raster_copy) config.install(text_test::kWineSansSerif);
        // Runs after the rules and fonts are in place, with a new lookup for each case, so nothing
        // found in an earlier case carries over.
        const text::FoundFace face = find_through_fontconfig(kButtonFont);
        const std::string expected = c.expected(config.fonts());
        // The two kinds of result use different fields: a raster face fills the strikes, each with
        // its file, while an outline face leaves them empty and names its file in the face itself.
        if (expected == "strikes") {
            EXPECT_EQ(EmsOf(face), (std::vector<int>{11, 13, 16})) << c.what;
            EXPECT_EQ(face.strikes.front().file,
                      (config.fonts() / text_test::kWineSansSerif.filename()).string())
                << c.what;
        } else {
            EXPECT_TRUE(face.strikes.empty()) << c.what;
            EXPECT_EQ(face.file, expected) << c.what;
        }
    }
}

TEST_F(FontLookupTest, NoInstalledStandInIsARuntimeErrorNamingTheFamiliesTried) {
    const PrivateFontconfig no_fonts;
    try {
        find_through_fontconfig(kButtonFont);
        // Reached only if the lookup returns; without it the test would pass when nothing is
        // thrown.
        ADD_FAILURE() << "nothing thrown";
    } catch (const RuntimeError& error) {
        EXPECT_STREQ(error.what(),
                     "The font \"MS Sans Serif\" bold is not installed, nor any stand-in for it "
                     "(tried MS Sans Serif, Liberation Sans, DejaVu Sans).");
    }
}

// Points times 96 / 72: 8.25 gives 11, 9.75 gives 13 and 12 gives 16. 0.1 would give about 0.13,
// and the result is held at 1 so that a size is never zero.
TEST(PixelSize, IsThePointSizeAt96DotsPerInch) {
    EXPECT_EQ(text::PixelSize({"", 8.25, true}), 11);
    EXPECT_EQ(text::PixelSize({"", 9.75, true}), 13);
    EXPECT_EQ(text::PixelSize({"", 12, false}), 16);
    EXPECT_EQ(text::PixelSize({"", 0.1, false}), 1);
}

}  // namespace
