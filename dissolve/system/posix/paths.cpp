#include "dissolve/system/paths.h"

#include "dissolve/runtime_error.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

bool StartsWithDriveLetter(std::string_view path) {
    if (path.size() < 2 || path[1] != ':') return false;
    char letter = path[0];
    return (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
}

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

}  // namespace

std::string PathInFolder(const std::string& folder, std::string_view name) {
    return folder + "/" + std::string(name);
}

std::string NativePath(std::string_view windows_path) {
    std::string native;
    if (StartsWithDriveLetter(windows_path)) {
        // POSIX has no current folder per drive, so "c:" and "c:name" both
        // stand on the root.
        windows_path.remove_prefix(2);
        if (windows_path.empty() || !IsSeparator(windows_path.front())) native += '/';
    }
    for (char c : windows_path) native += c == '\\' ? '/' : c;
    return native;
}

std::string ProgramFolder() {
    // The kernel's link names the executable even when it was started
    // through a symlink; realpath also fails when the file has since been
    // deleted, where the link would only hold a " (deleted)" text.
    const char* self = "/proc/self/exe";
    std::unique_ptr<char, decltype(&std::free)> resolved(realpath(self, nullptr), &std::free);
    if (!resolved)
        throw RuntimeError(Sentence(std::string("cannot find the program's folder: ") + self +
                                    ": " + std::strerror(errno)));
    std::string path = resolved.get();
    std::string::size_type last = path.rfind('/');
    return last == 0 ? "/" : path.substr(0, last);
}
