// Files the backup tests make for themselves: a private temporary folder
// that is removed afterwards, and whole-file reads and writes.
#pragma once

#include "dissolve/runtime_error.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace fs = std::filesystem;

class TempFolder {
public:
    TempFolder() {
        char pattern[] = "/tmp/backup_test_XXXXXX";
        if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    fs::path operator/(const std::string& name) const { return path_ / name; }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

inline std::string ReadWholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteWholeFile(const fs::path& path, std::string_view text,
                           fs::perms permissions = fs::perms::owner_read | fs::perms::owner_write) {
    std::ofstream(path, std::ios::binary) << text;
    fs::permissions(path, permissions);
}

// A path in a temporary folder that an operation must refuse, and the
// system's reason it gives.
struct FailureCase {
    const char* what;
    const char* name;
    const char* reason;
};

// The message of the RuntimeError the action throws, or "" if none.
template <typename Action>
std::string ErrorOf(Action action) {
    try {
        action();
    } catch (const RuntimeError& error) {
        return error.what();
    }
    return "";
}

// A shell script that stands in for the backup program.
inline void WriteScript(const fs::path& path, std::string_view body) {
    WriteWholeFile(path, "#!/bin/sh\n" + std::string(body) + "\n", fs::perms::owner_all);
}
