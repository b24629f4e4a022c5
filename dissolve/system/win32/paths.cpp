#include "dissolve/system/paths.h"

#include <windows.h>

#include "dissolve/runtime_error.h"
#include "dissolve/system/win32/win32_text.h"

std::string NativePath(std::string_view windows_path) {
    return std::string(windows_path);
}

std::string PathInFolder(const std::string& folder, std::string_view name) {
    return folder + "\\" + std::string(name);
}

std::string ProgramFolder() {
    // The buffer grows until the whole path fits: a long path is cut to the
    // buffer's size without an error on some systems.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            const DWORD error = GetLastError();
            throw RuntimeError(
                Sentence("cannot find the program's folder: " + SystemErrorText(error)));
        }
        if (length < path.size() - 1) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const std::string::size_type last = path.find_last_of(L"\\/");
    return Utf8FromWide(last == std::wstring::npos ? path : path.substr(0, last));
}
