// Runs a program under bubblewrap with a root assembled from read-only
// parts of this system, a private /backup bound from a folder of the test,
// and read-only binds of the folders the program needs (the build tree).
// The program sees the real X socket; it can write only into /backup and its
// private /tmp, so nothing lands outside the test's temporary folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace e2e {

struct SandboxOptions {
    std::filesystem::path backup_dir;                // appears as /backup
    std::vector<std::filesystem::path> read_only{};  // bound at their own paths
    std::filesystem::path working_dir{};             // inside the sandbox; empty: /
    std::vector<std::filesystem::path> hidden{};     // empty folders in their place
};

// The bubblewrap command line that runs `argv` inside the sandbox.
std::vector<std::string> Sandboxed(const SandboxOptions& sandbox,
                                   const std::vector<std::string>& argv);

}  // namespace e2e
