#include "dissolve/system/paths.h"

#include "dissolve/runtime_error.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#endif

#ifdef _WIN32

std::string NativePath(std::string_view windows_path) {
    return std::string(windows_path);
}

std::string ProgramFolder() {
    std::string path(MAX_PATH, '\0');
    for (;;) {
        DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            throw RuntimeError(
                "cannot find the program's folder: GetModuleFileName failed with error " +
                std::to_string(GetLastError()));
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    std::string::size_type last = path.find_last_of("\\/");
    if (last == std::string::npos)
        throw RuntimeError("cannot find the program's folder: \"" + path + "\" names no folder");
    // "C:\Backup.exe" lives in "C:\", the one folder that keeps its separator.
    return path.substr(0, last == 2 && path[1] == ':' ? 3 : last);
}

#else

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
        throw RuntimeError(std::string("cannot find the program's folder: ") + self + ": " +
                           std::strerror(errno));
    std::string path = resolved.get();
    std::string::size_type last = path.rfind('/');
    return last == 0 ? "/" : path.substr(0, last);
}

#endif
