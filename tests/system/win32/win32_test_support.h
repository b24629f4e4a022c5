// What the Win32 system tests share: a private folder under the system's
// temporary folder, whole-file reads and writes, and running the probe.
#pragma once

#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    fs::path operator/(const std::wstring& name) const { return path_ / name; }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

std::string ReadWholeFile(const fs::path& path);
void WriteWholeFile(const fs::path& path, const std::string& bytes);
// Makes the folder and those above it that are missing.
void MakeFolders(const fs::path& path);
void CopyWholeFile(const fs::path& from, const fs::path& to);
// A path as the system layer takes it: UTF-8.
std::string Utf8(const fs::path& path);

// The message of the RuntimeError `action` throws, or "" if none.
template <typename Action>
std::string ErrorOf(Action action) {
    try {
        action();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "";
}

// A started process: ends it, if still running, when destroyed.
class Process {
public:
    // Starts `program` with `arguments`, each quoted. Throws on failure.
    Process(const fs::path& program, const std::vector<std::wstring>& arguments);
    ~Process();
    Process(Process&& other) noexcept;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    // Waits at most a minute; the exit status, or -1 when it did not end.
    int Wait();

private:
    HANDLE process_;
};

// Waits at most a minute for `path` to be readable and hold something, and
// returns what it holds ("" if it never did). Under Wine a file a program
// has just renamed into place can still refuse a reader for a moment.
std::string AwaitFileText(const fs::path& path);
