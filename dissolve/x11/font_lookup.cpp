#include "dissolve/x11/font_lookup.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "dissolve/runtime_error.h"
#include "dissolve/x11/cache_folders.h"

namespace toolkit::x11 {

namespace {

const char* const kStandIns[] = {"Liberation Sans", "DejaVu Sans"};

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

const FcChar8* Text(const std::string& s) {
    return reinterpret_cast<const FcChar8*>(s.c_str());
}

bool HasFamily(FcPattern* match, const std::string& family) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (strcasecmp(reinterpret_cast<const char*>(name), family.c_str()) == 0) return true;
    }
    return false;
}

bool HasWeightAndSlant(FcPattern* match, bool bold) {
    int weight = 0;
    int slant = 0;
    if (FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) != FcResultMatch) return false;
    if (FcPatternGetInteger(match, FC_SLANT, 0, &slant) != FcResultMatch) return false;
    return slant == FC_SLANT_ROMAN &&
           (bold ? weight >= FC_WEIGHT_BOLD : weight < FC_WEIGHT_DEMIBOLD);
}

PatternPtr WantedPattern(FcConfig* config, const std::string& family, bool bold) {
    PatternPtr pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, Text(family));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    return pattern;
}

// The file of the match if it is exactly this family in this weight.
std::optional<std::string> FileOfExactly(FcPattern* match, const std::string& family, bool bold) {
    if (!match || !HasFamily(match, family) || !HasWeightAndSlant(match, bold)) return std::nullopt;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(file));
}

struct FontSetDeleter {
    void operator()(FcFontSet* fonts) const { FcFontSetDestroy(fonts); }
};
using FontSetPtr = std::unique_ptr<FcFontSet, FontSetDeleter>;

// The fonts of `fonts` that have `family` among their names, in their order.
// Matching scores every font it is given, hundreds of them with the bitmap
// folders; the family, bound strongly, outweighs everything else the wanted
// pattern asks for, so the best of these is the best of all whenever it is
// of the family at all.
FontSetPtr OfFamily(const FcFontSet* fonts, const std::string& family) {
    FontSetPtr of_family(FcFontSetCreate());
    for (int i = 0; i < fonts->nfont; ++i) {
        if (!HasFamily(fonts->fonts[i], family)) continue;
        FcPatternReference(fonts->fonts[i]);
        FcFontSetAdd(of_family.get(), fonts->fonts[i]);
    }
    return of_family;
}

// Whether the file is of a kind that can hold a sans-serif face like the
// stand-ins. The folders fontconfig spends its time on when their caches
// are stale are those of the X server's bitmap fonts (.pcf).
bool MayHoldAStandIn(const std::filesystem::path& file) {
    static const char* const kKinds[] = {".ttf", ".ttc", ".otf", ".otc",  ".pfa",
                                         ".pfb", ".fon", ".fnt", ".dfont"};
    const std::string kind = file.extension().string();
    return std::ranges::any_of(kKinds,
                               [&](const char* k) { return strcasecmp(kind.c_str(), k) == 0; });
}

// The configurations the fonts are read through: `reading` names only the
// cache folders that exist; a stale folder is scanned again through
// `rescanning`, which names them all, so that its new cache is written
// where fontconfig itself would write it.
struct Configs {
    FcConfig* reading;
    std::function<FcConfig*()> rescanning;
};

void AddFontsOf(const Configs& configs, const std::filesystem::path& folder, FcFontSet* fonts);

// A folder without an up-to-date cache: scanned again only when it holds a
// file that may be a stand-in, else just searched for subfolders.
FcCache* CacheOrSubfolders(const Configs& configs, const std::filesystem::path& folder,
                           FcFontSet* fonts) {
    std::error_code error;
    bool may_hold_a_stand_in = false;
    std::vector<std::filesystem::path> subfolders;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_directory(error))
            subfolders.push_back(entry.path());
        else if (MayHoldAStandIn(entry.path()))
            may_hold_a_stand_in = true;
    }
    if (may_hold_a_stand_in)
        return FcDirCacheRead(reinterpret_cast<const FcChar8*>(folder.c_str()), FcFalse,
                              configs.rescanning());
    for (const auto& subfolder : subfolders) AddFontsOf(configs, subfolder, fonts);
    return nullptr;
}

// Adds the fonts of `folder` and its subfolders.
void AddFontsOf(const Configs& configs, const std::filesystem::path& folder, FcFontSet* fonts) {
    const auto* name = reinterpret_cast<const FcChar8*>(folder.c_str());
    FcCache* cache = FcDirCacheLoad(name, configs.reading, nullptr);
    if (!cache) cache = CacheOrSubfolders(configs, folder, fonts);
    if (!cache) return;
    if (FcFontSet* cached = FcCacheCopySet(cache)) {
        for (int i = 0; i < cached->nfont; ++i) {
            FcPatternReference(cached->fonts[i]);
            FcFontSetAdd(fonts, cached->fonts[i]);
        }
        FcFontSetDestroy(cached);
    }
    for (int i = 0; i < FcCacheNumSubdir(cache); ++i)
        AddFontsOf(configs, reinterpret_cast<const char*>(FcCacheSubdir(cache, i)), fonts);
    FcDirCacheUnload(cache);
}

// The text of the main configuration file with its rule files left out:
// in their place the files that may name more font folders, the system's
// local.conf and the user's own configuration. Empty if it cannot be read.
std::string FoldersOnly(const std::filesystem::path& main_file) {
    std::string text;
    // Read with stdio: a file stream would set up the C++ locales first.
    if (std::FILE* in = std::fopen(main_file.c_str(), "rb")) {
        char buffer[4096];
        while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, in))
            text.append(buffer, n);
        std::fclose(in);
    }
    const std::string rules = "<include ignore_missing=\"yes\">conf.d</include>";
    const std::size_t at = text.find(rules);
    if (at == std::string::npos) return text;
    const std::string local = (main_file.parent_path() / "local.conf").string();
    text.replace(
        at, rules.size(),
        "<include ignore_missing=\"yes\">" + local +
            "</include>"
            "<include ignore_missing=\"yes\" prefix=\"xdg\">fontconfig/fonts.conf</include>"
            "<include ignore_missing=\"yes\">~/.fonts.conf</include>");
    return text;
}

// The main configuration file's text with only its font and cache folders
// (see FoldersOnly); empty if it cannot be read.
std::string FolderText() {
    FcConfig* config = FcConfigCreate();
    // Of this configuration: fontconfig's own lookup of the main file loads
    // the full default one first.
    FcChar8* main_file = FcConfigGetFilename(config, nullptr);
    const std::string text = main_file ? FoldersOnly(reinterpret_cast<char*>(main_file)) : "";
    FcStrFree(main_file);
    FcConfigDestroy(config);
    return text;
}

// fontconfig's font and cache folders without its rule files (conf.d): the
// rules shape matching and rendering, which this lookup does not use (it
// takes a family by its exact name), and parsing the sixty-odd of them is
// most of fontconfig's start-up time and memory. The full load where the
// main file cannot be read this way.
FcConfig* LoadFolders(const std::string& text) {
    if (!text.empty()) {
        FcConfig* config = FcConfigCreate();
        if (FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(text.c_str()),
                                           FcTrue))
            return config;
        FcConfigDestroy(config);
    }
    FcConfig* config = FcInitLoadConfig();
    if (!config) throw RuntimeError("Fontconfig could not load its configuration.");
    return config;
}

struct ConfigDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};

}  // namespace

FontLookup::FontLookup() {
    const std::string text = FolderText();
    // Owned here until every folder is read, should a rescan fail.
    std::unique_ptr<FcConfig, ConfigDeleter> reading(LoadFolders(WithoutMissingCacheFolders(text)));
    std::unique_ptr<FcConfig, ConfigDeleter> rescanning;
    const Configs configs{reading.get(), [&] {
                              if (!rescanning) rescanning.reset(LoadFolders(text));
                              return rescanning.get();
                          }};
    FontSetPtr fonts(FcFontSetCreate());
    const std::unique_ptr<FcStrList, decltype(&FcStrListDone)> folders(
        FcConfigGetFontDirs(reading.get()), &FcStrListDone);
    while (FcChar8* folder = FcStrListNext(folders.get()))
        AddFontsOf(configs, reinterpret_cast<const char*>(folder), fonts.get());
    config_ = reading.release();
    fonts_ = fonts.release();
}

FontLookup::~FontLookup() {
    FcFontSetDestroy(fonts_);
    FcConfigDestroy(config_);
}

std::string FontLookup::find(const Font& font) const {
    std::vector<std::string> families = {font.face};
    families.insert(families.end(), std::begin(kStandIns), std::end(kStandIns));
    std::string tried;
    for (const std::string& family : families) {
        const FontSetPtr candidates = OfFamily(fonts_, family);
        FcFontSet* sets[] = {candidates.get()};
        PatternPtr wanted = WantedPattern(config_, family, font.bold);
        FcResult result = FcResultNoMatch;
        PatternPtr match(candidates->nfont == 0
                             ? nullptr
                             : FcFontSetMatch(config_, sets, 1, wanted.get(), &result));
        if (auto file = FileOfExactly(match.get(), family, font.bold)) return *file;
        tried += (tried.empty() ? "" : ", ") + family;
    }
    throw RuntimeError("The font \"" + font.face + "\"" + (font.bold ? " bold" : "") +
                       " is not installed, nor any stand-in for it (tried " + tried + ").");
}

int PixelSize(const Font& font) {
    return std::max(1, static_cast<int>(std::lround(font.points * 96.0 / 72.0)));
}

}  // namespace toolkit::x11
