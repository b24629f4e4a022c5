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
#include <optional>
#include <string>

#include "dissolve/x11/cache_folders.h"
#include "dissolve/x11/font_lookup.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const fs::path kInstalledFonts = "/usr/share/fonts/truetype";

// While it lives, fontconfig sees only two font folders of its own, "fresh"
// and "stale", with a cache folder of its own.
class PrivateFonts {
public:
    // With `unmade_cache_first`, the configuration names a cache folder
    // "unmade" before "cache", which does not exist until fontconfig writes
    // a cache, as a user's cache folder before the first fc-cache.
    explicit PrivateFonts(bool unmade_cache_first = false) {
        fs::create_directories(root_ / "cache");
        for (const char* folder : {"fresh", "stale"}) fs::create_directories(root_ / folder);
        std::ofstream(root_ / "fonts.conf")
            << "<?xml version=\"1.0\"?>\n<fontconfig>\n"
            << "<dir>" << (root_ / "fresh").string() << "</dir>\n"
            << "<dir>" << (root_ / "stale").string() << "</dir>\n"
            << (unmade_cache_first ? "<cachedir>" + unmade().string() + "</cachedir>\n" : "")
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
    fs::path unmade() const { return root_ / "unmade"; }
    // The caches fontconfig wrote into "unmade" moved to "cache".
    void move_caches_out_of_unmade() {
        for (const auto& entry : fs::directory_iterator(unmade()))
            fs::rename(entry.path(), root_ / "cache" / entry.path().filename());
        fs::remove(unmade());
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

TEST(FontLookupWithAStaleCache, WritesTheNewCacheWhereFontconfigWouldThoughItReadsNoUnmadeFolder) {
    PrivateFonts fonts(true);
    fonts.install("fresh", "liberation2/LiberationSans-Bold.ttf");
    PrivateFonts::build_caches();
    fonts.move_caches_out_of_unmade();
    fonts.install("stale", "dejavu/DejaVuSans-Bold.ttf");

    const toolkit::x11::FontLookup lookup;
    EXPECT_EQ(FileName(lookup.find({"DejaVu Sans", 8.25, true})), "DejaVuSans-Bold.ttf");
    EXPECT_EQ(FileName(lookup.find({"MS Sans Serif", 8.25, true})), "LiberationSans-Bold.ttf");
    // fontconfig writes into the first cache folder it can make.
    EXPECT_TRUE(fs::exists(fonts.unmade()) && !fs::is_empty(fonts.unmade()))
        << "the rescanned folder's cache went elsewhere";
}

// Sets an environment variable while it lives, and puts the old value back.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(CacheFolders, LeavesOutOnlyTheCacheFoldersThatDoNotExist) {
    const fs::path root =
        fs::temp_directory_path() / ("cache_folders_test_" + std::to_string(getpid()));
    fs::create_directories(root / "home/.fontconfig");
    fs::create_directories(root / "xdg/fontconfig");
    const ScopedEnvironment home("HOME", (root / "home").string());
    const ScopedEnvironment xdg("XDG_CACHE_HOME", (root / "xdg").string());
    const std::string missing = (root / "missing").string();
    const struct {
        std::string element;
        bool kept;
    } cases[] = {
        {"<cachedir>" + root.string() + "</cachedir>", true},
        {"<cachedir>" + missing + "</cachedir>", false},
        {"<cachedir>~/.fontconfig</cachedir>", true},
        {"<cachedir>~/.missing</cachedir>", false},
        {"<cachedir prefix=\"xdg\">fontconfig</cachedir>", true},
        {"<cachedir prefix=\"xdg\">missing</cachedir>", false},
        // Not worked out here, so kept whether or not the folder exists.
        {"<cachedir prefix=\"relative\">missing</cachedir>", true},
        {"<cachedir> " + missing + " </cachedir>", true},
        {"<cachedir>missing</cachedir>", true},
    };
    for (const auto& c : cases) {
        const std::string text = "<fontconfig><dir>/fonts</dir>" + c.element + "</fontconfig>";
        const std::string expected = c.kept ? text : "<fontconfig><dir>/fonts</dir></fontconfig>";
        EXPECT_EQ(toolkit::x11::WithoutMissingCacheFolders(text), expected) << c.element;
    }
    fs::remove_all(root);
}

}  // namespace
