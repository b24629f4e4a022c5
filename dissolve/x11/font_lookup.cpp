#include "dissolve/x11/font_lookup.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "dissolve/runtime_error.h"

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

// The file of exactly this family in this weight, if installed.
std::optional<std::string> FindFamily(FcConfig* config, const std::string& family, bool bold) {
    PatternPtr pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, Text(family));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(config, pattern.get(), &result));
    if (!match || !HasFamily(match.get(), family) || !HasWeightAndSlant(match.get(), bold))
        return std::nullopt;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(file));
}

}  // namespace

FontLookup::FontLookup() : config_(FcInitLoadConfigAndFonts()) {
    if (!config_) throw RuntimeError("fonts: fontconfig could not load its configuration");
}

FontLookup::~FontLookup() {
    FcConfigDestroy(config_);
}

std::string FontLookup::find(const Font& font) const {
    std::vector<std::string> families = {font.face};
    families.insert(families.end(), std::begin(kStandIns), std::end(kStandIns));
    std::string tried;
    for (const std::string& family : families) {
        if (auto file = FindFamily(config_, family, font.bold)) return *file;
        tried += (tried.empty() ? "" : ", ") + family;
    }
    throw RuntimeError("font \"" + font.face + "\"" + (font.bold ? " bold" : "") +
                       ": not installed, nor any stand-in for it (tried " + tried + ")");
}

int PixelSize(const Font& font) {
    return std::max(1, static_cast<int>(std::lround(font.points * 96.0 / 72.0)));
}

}  // namespace toolkit::x11
