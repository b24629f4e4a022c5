#include "dissolve/x11/xft_dpi.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace toolkit::x11 {

namespace {

// The name looked up, a component a level, with its class.
constexpr std::array<std::string_view, 2> kNames = {"Xft", "dpi"};
constexpr std::array<std::string_view, 2> kClasses = {"Xft", "Dpi"};
constexpr std::size_t kLevels = kNames.size();

struct Component {
    bool loose;  // after a '*': any number of levels may come before it
    std::string_view text;
};

// How an entry matched each level, higher first: a level matched by a
// component beats one passed over by a '*'; a name beats a class, a class
// beats '?'; and a tight binding beats a loose one.
using Score = std::array<int, kLevels>;

int LevelScore(const Component& component, std::size_t level) {
    const int kind = component.text == kNames[level]     ? 3
                     : component.text == kClasses[level] ? 2
                     : component.text == "?"             ? 1
                                                         : 0;
    return kind == 0 ? -1 : kind * 2 + (component.loose ? 0 : 1);
}

// The best way the entry's components from `first` match the levels from
// `level`, the levels before scored in `score`.
std::optional<Score> Match(const std::vector<Component>& entry, std::size_t first,
                           std::size_t level, Score score) {
    if (first == entry.size()) return level == kLevels ? std::optional(score) : std::nullopt;
    std::optional<Score> best;
    for (std::size_t at = level; at < kLevels; ++at) {
        if (at > level && !entry[first].loose) break;
        const int matched = LevelScore(entry[first], at);
        if (matched < 0) continue;
        Score tried = score;
        for (std::size_t passed = level; passed < at; ++passed) tried[passed] = 0;
        tried[at] = matched;
        const auto rest = Match(entry, first + 1, at + 1, tried);
        if (rest && (!best || *rest > *best)) best = rest;
    }
    return best;
}

std::vector<Component> Components(std::string_view specifier) {
    std::vector<Component> components;
    bool loose = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= specifier.size(); ++i) {
        const bool binding = i < specifier.size() && (specifier[i] == '.' || specifier[i] == '*');
        if (i < specifier.size() && !binding) continue;
        if (i > start) {
            components.push_back({loose, specifier.substr(start, i - start)});
            loose = false;
        }
        if (binding && specifier[i] == '*') loose = true;
        start = i + 1;
    }
    return components;
}

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The resource string's lines, a backslash before a line's end joining it
// to the next.
std::vector<std::string> Lines(const char* resources) {
    std::vector<std::string> lines(1);
    for (const char* c = resources; *c; ++c) {
        if (*c == '\\' && c[1] == '\n') {
            ++c;
        } else if (*c == '\n') {
            lines.emplace_back();
        } else {
            lines.back() += *c;
        }
    }
    return lines;
}

}  // namespace

double XftDpi(const char* resources) {
    if (!resources) return 0;
    std::optional<Score> best;
    std::string value;
    for (const std::string& line : Lines(resources)) {
        const std::string_view text = Trimmed(line);
        if (text.empty() || text[0] == '!' || text[0] == '#') continue;
        const auto colon = text.find(':');
        if (colon == std::string_view::npos) continue;
        const std::vector<Component> entry = Components(Trimmed(text.substr(0, colon)));
        // The resource itself is named, never '?'.
        if (entry.empty() || entry.back().text == "?") continue;
        const auto score = Match(entry, 0, 0, Score{});
        if (!score || (best && *score < *best)) continue;
        best = score;
        value = std::string(Trimmed(text.substr(colon + 1)));
    }
    if (!best) return 0;
    // Read in the C locale's numbers, which the programs keep.
    char* end = nullptr;
    const double dpi = std::strtod(value.c_str(), &end);
    if (end == value.c_str() || !std::isfinite(dpi) || dpi < 0) return 0;
    return dpi;
}

}  // namespace toolkit::x11
