// The committed asset files, read from the source tree.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace assets_test {

// A file that cannot be opened throws, which fails the test, instead of passing as empty.
inline std::vector<std::uint8_t> ReadFile(const std::string& path) {
    // Binary mode keeps CR LF pairs and other bytes exactly as stored.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot open");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::vector<std::uint8_t> ReadAsset(const std::string& name) {
    return ReadFile(std::string(QUADREL_ASSETS_DIR) + "/" + name);
}

}  // namespace assets_test
