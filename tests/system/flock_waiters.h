// Whether the kernel lists a process waiting for a flock on a file, read
// from /proc/locks: how a test knows that an append is blocked on its lock.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

inline bool SomeoneWaitsToLock(const std::filesystem::path& file) {
    struct stat status;
    if (stat(file.c_str(), &status) != 0) return false;
    const std::string inode = ":" + std::to_string(status.st_ino) + " ";
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);)
        if (line.find("-> FLOCK") != std::string::npos && line.find(inode) != std::string::npos)
            return true;
    return false;
}
