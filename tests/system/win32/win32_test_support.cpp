/*
 * Makes a randomly named scratch folder and removes it with its contents, reads and writes whole
 * files by wide path, and ties a child process to the lifetime of an object. Failure to make a
 * folder, copy a file or start a program throws, while a file that cannot be opened for reading
 * reads as empty, which the polling for another process's output relies on.
 */
#include "tests/system/win32/win32_test_support.h"

#include <cstdio>
#include <random>
#include <stdexcept>
#include <utility>

TempFolder::TempFolder() {
    std::random_device random;
    path_ = fs::temp_directory_path() / ("quadrel-test-" + std::to_string(random()));
    MakeFolders(path_);
}

namespace {

// Works depth first, because RemoveDirectoryW takes only an empty folder.
void RemoveTree(const fs::path& path) {
    WIN32_FIND_DATAW entry;
    HANDLE search = FindFirstFileW((path / L"*").c_str(), &entry);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = entry.cFileName;
            // Following these two entries would recurse into the same folder or its parent.
            if (name == L"." || name == L"..") continue;
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(path / name);
            } else {
                DeleteFileW((path / name).c_str());
            }
        } while (FindNextFileW(search, &entry));
        // Closed before the folder is removed, since an open search keeps the folder in use.
        FindClose(search);
    }
    RemoveDirectoryW(path.c_str());
}

}  // namespace

TempFolder::~TempFolder() {
    RemoveTree(path_);
}

// Files and folders through the wide API: the C++ library's own file
// streams and folder calls here take narrow names, which lose non-ASCII
// characters.
std::string ReadWholeFile(const fs::path& path) {
    std::string bytes;
    if (FILE* file = _wfopen(path.c_str(), L"rb")) {
        char chunk[4096];
        while (std::size_t got = std::fread(chunk, 1, sizeof chunk, file)) bytes.append(chunk, got);
        std::fclose(file);
    }
    return bytes;
}

void WriteWholeFile(const fs::path& path, const std::string& bytes) {
    FILE* file = _wfopen(path.c_str(), L"wb");
    if (file == nullptr) throw std::runtime_error("cannot write " + Utf8(path));
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

void MakeFolders(const fs::path& path) {
    // Ends the recursion at the nearest folder that exists; with only a present, a\b\c makes b and
    // then c.
    if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) return;
    MakeFolders(path.parent_path());
    if (!CreateDirectoryW(path.c_str(), nullptr))
        throw std::runtime_error("cannot make the folder " + Utf8(path));
}

void CopyWholeFile(const fs::path& from, const fs::path& to) {
    // TRUE makes the copy fail, and so throw, when the target already exists.
    if (!CopyFileW(from.c_str(), to.c_str(), TRUE))
        throw std::runtime_error("cannot copy " + Utf8(from) + " to " + Utf8(to));
}

std::string Utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

Process::Process(const fs::path& program, const std::vector<std::wstring>& arguments) {
    std::wstring command_line = L"\"" + program.wstring() + L"\"";
    // Arguments go in as they are, so they must hold no quote and not end in a backslash, which
    // would escape the closing quote.
    for (const std::wstring& argument : arguments) command_line += L" \"" + argument + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    // CreateProcessW may write into the command line, hence a mutable buffer.
    if (!CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &started))
        throw std::runtime_error("cannot start " + Utf8(program));
    CloseHandle(started.hThread);
    process_ = started.hProcess;
}

// Leaves the source null, so its destructor neither ends nor closes the process.
Process::Process(Process&& other) noexcept : process_(std::exchange(other.process_, nullptr)) {}

Process::~Process() {
    if (process_ == nullptr) return;
    if (WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) TerminateProcess(process_, 99);
    CloseHandle(process_);
}

int Process::Wait() {
    if (WaitForSingleObject(process_, 60000) != WAIT_OBJECT_0) return -1;
    DWORD status = 0;
    GetExitCodeProcess(process_, &status);
    return static_cast<int>(status);
}

std::string AwaitFileText(const fs::path& path) {
    for (int i = 0; i < 6000; ++i) {
        // An empty file counts as not yet written.
        if (std::string text = ReadWholeFile(path); !text.empty()) return text;
        Sleep(10);
    }
    return "";
}
