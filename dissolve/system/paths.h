// The programs keep their fixed Windows paths as written; these turn them
// into paths of the system they run on. Part of the system layer: each
// build links one implementation (posix/ or win32/). Paths are UTF-8.
#pragma once

#include <string>
#include <string_view>

// On POSIX a leading drive letter (either case) becomes the root "/" and
// backslashes become slashes: "c:\backup\log\backup.log" is
// "/backup/log/backup.log". On Windows the path is used as written.
std::string NativePath(std::string_view windows_path);

// `name` inside `folder`, joined with the system's separator: "/" on POSIX,
// "\" on Windows.
std::string PathInFolder(const std::string& folder, std::string_view name);

// The folder holding the running executable, symlinks resolved, without a
// trailing separator. Throws RuntimeError when the system cannot tell.
std::string ProgramFolder();
