// The font lookup against fontconfig caches that are out of date, as they
// are after a font package was installed without the caches being rebuilt.
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "dissolve/x11/font_lookup.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const fs::path kInstalledFonts = "/usr/share/fonts/truetype";

// While it lives, fontconfig sees only two font folders of its own, "fresh"
// and "stale", with a cache folder of its own.
class PrivateFonts {
public:
    PrivateFonts() {
        fs::create_directories(root_ / "cache");
        for (const char* folder : {"fresh", "stale"}) fs::create_directories(root_ / folder);
        std::ofstream(root_ / "fonts.conf")
            << "<?xml version=\"1.0\"?>\n<fontconfig>\n"
            << "<dir>" << (root_ / "fresh").string() << "</dir>\n"
            << "<dir>" << (root_ / "stale").string() << "</dir>\n"
            << "<cachedir>" << (root_ / "cache").string() << "</cachedir>\n</fontconfig>\n";
        setenv("FONTCONFIG_FILE", (root_ / "fonts.conf").c_str(), 1);
    }
    ~PrivateFonts() {
        unsetenv("FONTCONFIG_FILE");
        fs::remove_all(root_);
    }
    PrivateFonts(const PrivateFonts&) = delete;
    PrivateFonts& operator=(const PrivateFonts&) = delete;

    void install(const char* folder, const fs::path& font) {
        fs::copy_file(kInstalledFonts / font, root_ / folder / font.filename());
        outdate(folder);
    }
    // Scans every folder and writes its cache, as fc-cache does.
    static void build_caches() { FcConfigDestroy(FcInitLoadConfigAndFonts()); }
    // A file added after the caches were built; the folder's change is
    // dated a minute later, so that its cache is stale whatever the clock's
    // resolution.
    void write(const char* folder, const char* name) {
        std::ofstream(root_ / folder / name) << "not a font\n";
        outdate(folder);
    }
    // Each cache file with the time it was last written.
    std::map<std::string, fs::file_time_type> caches() const {
        std::map<std::string, fs::file_time_type> written;
        for (const auto& entry : fs::directory_iterator(root_ / "cache"))
            written[entry.path().filename()] = entry.last_write_time();
        return written;
    }

private:
    void outdate(const char* folder) {
        fs::last_write_time(root_ / folder, fs::file_time_type::clock::now() + 60s);
    }

    fs::path root_ = fs::temp_directory_path() / ("font_cache_test_" + std::to_string(getpid()));
};

std::string FileName(const std::string& path) {
    return fs::path(path).filename();
}

TEST(FontLookupWithAStaleCache, LeavesAFolderWithoutScalableFontsUnscanned) {
    PrivateFonts fonts;
    fonts.install("fresh", "liberation2/LiberationSans-Bold.ttf");
    PrivateFonts::build_caches();
    fonts.write("stale", "cursor.pcf.gz");  // as a bitmap font package leaves it
    const auto caches_before = fonts.caches();
    ASSERT_GE(caches_before.size(), 2u) << "no cache for each folder";

    const toolkit::x11::FontLookup lookup;
    EXPECT_EQ(FileName(lookup.find({"MS Sans Serif", 8.25, true})), "LiberationSans-Bold.ttf");
    EXPECT_EQ(fonts.caches(), caches_before) << "a folder was scanned again";
}

TEST(FontLookupWithAStaleCache, ScansAFolderAgainThatMayHoldTheFace) {
    PrivateFonts fonts;
    fonts.install("fresh", "liberation2/LiberationSans-Bold.ttf");
    PrivateFonts::build_caches();
    fonts.install("stale", "dejavu/DejaVuSans-Bold.ttf");

    const toolkit::x11::FontLookup lookup;
    EXPECT_EQ(FileName(lookup.find({"DejaVu Sans", 8.25, true})), "DejaVuSans-Bold.ttf");
}

}  // namespace
