/*
 * Scans the configuration as plain text, without an XML parser, and builds a copy piece by piece.
 * For each element found, FolderOf works out the path and IsMissingFolder asks the file system
 * about it; only when both give a clear answer is the element left out.
 */
#include "dissolve/x11/cache_folders.h"

#include <sys/stat.h>

#include <cstdlib>
#include <optional>

namespace toolkit::x11 {

namespace {

std::optional<std::string> Environment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}

// The folder a <cachedir> element names, given its attributes and its text,
// as fontconfig reads it: under the user's cache home with prefix="xdg", a
// leading "~" for the home folder, or an absolute path.
std::optional<std::string> FolderOf(const std::string& attributes, const std::string& text) {
    // Spaces and XML entities are not decoded here; the empty result makes the caller keep the
    // element.
    if (text.empty() || text.find_first_of(" \t\r\n&") != std::string::npos) return std::nullopt;
    const auto home = Environment("HOME");
    if (attributes.find("prefix=\"xdg\"") != std::string::npos) {
        if (const auto cache_home = Environment("XDG_CACHE_HOME")) return *cache_home + "/" + text;
        if (home) return *home + "/.cache/" + text;
        return std::nullopt;
    }
    // What any other prefix is relative to is not worked out.
    if (attributes.find("prefix") != std::string::npos) return std::nullopt;
    // With HOME=/home/u, "~/fonts" becomes "/home/u/fonts".
    if (text[0] == '~') return home ? std::optional(*home + text.substr(1)) : std::nullopt;
    if (text[0] == '/') return text;
    return std::nullopt;
}

bool IsMissingFolder(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) != 0;
}

}  // namespace

std::string WithoutMissingCacheFolders(const std::string& config_text) {
    const std::string open = "<cachedir";
    const std::string close = "</cachedir>";
    std::string kept;
    std::size_t from = 0;
    for (;;) {
        // A failed find gives npos, and a search starting from npos fails too, so one check after
        // the three is enough.
        const std::size_t start = config_text.find(open, from);
        const std::size_t tag_end = config_text.find('>', start);
        const std::size_t end = config_text.find(close, tag_end);
        if (start == std::string::npos || tag_end == std::string::npos || end == std::string::npos)
            break;
        const std::string attributes =
            config_text.substr(start + open.size(), tag_end - start - open.size());
        // A longer name such as "cachedirs" leaves "s" here, and a self-closed tag ends in "/".
        if (!attributes.empty() && (attributes[0] != ' ' || attributes.back() == '/')) {
            // Another element's name, or an empty one: left as it is.
            kept.append(config_text, from, tag_end + 1 - from);
            from = tag_end + 1;
            continue;
        }
        const std::string text = config_text.substr(tag_end + 1, end - tag_end - 1);
        const auto folder = FolderOf(attributes, text);
        // The text before the element is kept even when the element itself is dropped.
        kept.append(config_text, from, start - from);
        if (!folder || !IsMissingFolder(*folder))
            kept.append(config_text, start, end + close.size() - start);
        from = end + close.size();
    }
    // Whatever follows the last element handled, or the whole text if there was none.
    return kept.append(config_text, from, std::string::npos);
}

}  // namespace toolkit::x11
