#include "dissolve/system/win32/open_regular.h"

#include "dissolve/system/failure_text.h"
#include "dissolve/system/win32/win32_text.h"

void FailWithLastError(std::string_view action, std::string_view what, const std::string& path) {
    const DWORD error = GetLastError();
    throw SystemFailure(action, what, path, SystemErrorText(error));
}

UniqueHandle OpenRegular(const std::string& path, DWORD access, DWORD disposition,
                         std::string_view what, bool* created) {
    const std::wstring wide = WideFromUtf8(path);
    // CreateFileW refuses a folder only with "Access is denied"; say what it is.
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        throw SystemFailure("open", what, path, "it is a folder");
    // A null SECURITY_ATTRIBUTES: the handle is not inherited.
    UniqueHandle file(CreateFileW(wide.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  disposition, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) FailWithLastError("open", what, path);
    // Read at once: what follows may change it.
    const bool existed = GetLastError() == ERROR_ALREADY_EXISTS;
    if (created)
        *created = (disposition == OPEN_ALWAYS || disposition == CREATE_ALWAYS) && !existed;
    if (GetFileType(file.get()) != FILE_TYPE_DISK) throw NotARegularFile(what, path);
    return file;
}
