// Opening the files the programs read and write, which must be regular
// files on a disk.
#pragma once

#include <string>
#include <string_view>

#include "dissolve/system/win32/unique_handle.h"

// Opens the file at `path` (UTF-8) with CreateFileW, `access` and
// `disposition` as CreateFileW takes them, shared for reading and writing,
// not inheritable. A folder, a device (NUL, CON, COM1) or a pipe is
// refused; opening one of them never waits. `created`, when given, tells
// whether this open made the file. Throws RuntimeError:
//   Cannot open <what> "<path>": <the system's reason>.
//   <What> "<path>" is not a regular file.
UniqueHandle OpenRegular(const std::string& path, DWORD access, DWORD disposition,
                         std::string_view what, bool* created = nullptr);

// Throws SystemFailure(action, what, path) with the text of GetLastError().
[[noreturn]] void FailWithLastError(std::string_view action, std::string_view what,
                                    const std::string& path);
