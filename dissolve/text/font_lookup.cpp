#include "dissolve/text/font_lookup.h"

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "dissolve/runtime_error.h"

namespace text {

namespace {

// Tried in this order, so an earlier family wins when both are installed.
const char* const kStandIns[] = {"Liberation Sans", "DejaVu Sans"};

const FcChar8* Text(const std::string& s) {
    return reinterpret_cast<const FcChar8*>(s.c_str());
}

// A face can carry several family names, for instance in different languages, so each is compared
// until fontconfig has no more. Case is ignored.
bool HasFamily(const FontconfigLibrary& fc, FcPattern* font, const std::string& family) {
    FcChar8* name = nullptr;
    for (int i = 0; fc.pattern_get_string(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (strcasecmp(reinterpret_cast<const char*>(name), family.c_str()) == 0) return true;
    }
    return false;
}

// A face that lacks one of these properties is refused. A demibold face serves neither request:
// its weight of 180 is not below FC_WEIGHT_DEMIBOLD, nor does it reach FC_WEIGHT_BOLD, which is
// 200.
bool IsOutlineOfWeight(const FontconfigLibrary& fc, FcPattern* font, bool bold) {
    FcBool outline = FcFalse;
    int weight = 0;
    int slant = 0;
    if (fc.pattern_get_bool(font, FC_OUTLINE, 0, &outline) != FcResultMatch || !outline)
        return false;
    if (fc.pattern_get_integer(font, FC_WEIGHT, 0, &weight) != FcResultMatch) return false;
    if (fc.pattern_get_integer(font, FC_SLANT, 0, &slant) != FcResultMatch) return false;
    return slant == FC_SLANT_ROMAN &&
           (bold ? weight >= FC_WEIGHT_BOLD : weight < FC_WEIGHT_DEMIBOLD);
}

// The string belongs to the pattern, so it is copied to outlive it.
std::optional<std::string> FileOf(const FontconfigLibrary& fc, FcPattern* font) {
    FcChar8* file = nullptr;
    if (fc.pattern_get_string(font, FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(file));
}

PatternHandle NewPattern(const FontconfigLibrary& fc, FcPattern* pattern) {
    return PatternHandle(pattern, {fc.pattern_destroy});
}

// The wishes go in first, then the configuration's rules, then the defaults for what is still
// unset; FcFontMatch expects a pattern prepared by both substitutions.
PatternHandle OutlinePattern(const FontconfigLibrary& fc, FcConfig* config,
                             const std::string& family, bool bold) {
    PatternHandle pattern = NewPattern(fc, fc.pattern_create());
    fc.pattern_add_string(pattern.get(), FC_FAMILY, Text(family));
    fc.pattern_add_bool(pattern.get(), FC_OUTLINE, FcTrue);
    fc.pattern_add_integer(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    fc.pattern_add_integer(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
    fc.config_substitute(config, pattern.get(), FcMatchPattern);
    fc.default_substitute(pattern.get());
    return pattern;
}

// The files fontconfig lists with raster faces of `family`.
std::vector<std::string> RasterFilesOf(const FontconfigLibrary& fc, FcConfig* config,
                                       const std::string& family) {
    const PatternHandle pattern = NewPattern(fc, fc.pattern_create());
    fc.pattern_add_string(pattern.get(), FC_FAMILY, Text(family));
    fc.pattern_add_bool(pattern.get(), FC_OUTLINE, FcFalse);
    // Only the file name is asked for of each face; the null pointer ends the variable argument
    // list.
    const ObjectSetHandle objects(fc.object_set_build(FC_FILE, nullptr), {fc.object_set_destroy});
    const FontSetHandle fonts(fc.font_list(config, pattern.get(), objects.get()),
                              {fc.font_set_destroy});
    std::vector<std::string> files;
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        const auto file = FileOf(fc, fonts->fonts[i]);
        // A file listed more than once is kept once, or raster would add its strikes again.
        if (file && std::find(files.begin(), files.end(), *file) == files.end())
            files.push_back(*file);
    }
    return files;
}

}  // namespace

std::vector<std::string> DistributionRasterFiles() {
    return {
        "/usr/share/wine/fonts/sserife.fon",                      // Debian, Ubuntu, Arch
        "/usr/share/fonts/wine-ms-sans-serif-fonts/sserife.fon",  // Fedora
        "/opt/wine-stable/share/wine/fonts/sserife.fon",          // Wine's own packages
    };
}

FontLookup::FontLookup(std::vector<std::string> raster_files)
    : raster_files_(std::move(raster_files)) {}

// When the configuration fails to load, config_ stays empty and the library stays loaded, so a
// later call tries the configuration again.
FcConfig* FontLookup::config() {
    if (!config_) {
        if (!fontconfig_) fontconfig_ = LoadFontconfig();
        config_ =
            ConfigHandle(fontconfig_->init_load_config_and_fonts(), {fontconfig_->config_destroy});
        if (!config_) throw RuntimeError("Fontconfig could not load its configuration.");
    }
    return config_.get();
}

std::optional<FoundFace> FontLookup::raster(const std::string& family) {
    // The first file with strikes of the family settles it alone; strikes are not gathered across
    // these files as they are from fontconfig's below.
    for (const std::string& file : raster_files_) {
        if (auto strikes = StrikesOf(file, family); !strikes.empty())
            return FoundFace{std::move(strikes), {}, 0};
    }
    std::vector<Strike> strikes;
    // Called before fontconfig_ is used, since this call is what loads the library.
    FcConfig* const loaded = config();
    for (const std::string& file : RasterFilesOf(*fontconfig_, loaded, family)) {
        auto of_file = StrikesOf(file, family);
        strikes.insert(strikes.end(), of_file.begin(), of_file.end());
    }
    if (strikes.empty()) return std::nullopt;
    return FoundFace{std::move(strikes), {}, 0};
}

std::optional<FoundFace> FontLookup::outline(const std::string& family, bool bold) {
    FcConfig* const loaded = config();
    const FontconfigLibrary& fc = *fontconfig_;
    const PatternHandle wanted = OutlinePattern(fc, loaded, family, bold);
    FcResult result = FcResultNoMatch;
    const PatternHandle match = NewPattern(fc, fc.font_match(loaded, wanted.get(), &result));
    // FcFontMatch returns the nearest face it has, which may be of quite another family or weight,
    // so the result counts only if it is what was asked for.
    if (!match || !HasFamily(fc, match.get(), family) || !IsOutlineOfWeight(fc, match.get(), bold))
        return std::nullopt;
    const auto file = FileOf(fc, match.get());
    if (!file) return std::nullopt;
    int index = 0;
    // The index stays 0 when the pattern has none.
    fc.pattern_get_integer(match.get(), FC_INDEX, 0, &index);
    return FoundFace{{}, *file, index};
}

FoundFace FontLookup::find(const toolkit::Font& font) {
    if (auto found = raster(font.face)) return std::move(*found);
    // The font's own name comes first, since it may be installed as an outline face.
    std::vector<std::string> families = {font.face};
    families.insert(families.end(), std::begin(kStandIns), std::end(kStandIns));
    std::string tried;
    for (const std::string& family : families) {
        if (auto found = outline(family, font.bold)) return std::move(*found);
        tried += (tried.empty() ? "" : ", ") + family;
    }
    throw RuntimeError("The font \"" + font.face + "\"" + (font.bold ? " bold" : "") +
                       " is not installed, nor any stand-in for it (tried " + tried + ").");
}

int PixelSize(const toolkit::Font& font) {
    // 8 points are 10.67 pixels and round to 11. The lower bound keeps tiny or zero sizes at one
    // pixel.
    return std::max(1, static_cast<int>(std::lround(font.points * 96.0 / 72.0)));
}

}  // namespace text
