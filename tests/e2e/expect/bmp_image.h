// Reads the programs' pictures from their BMP files so that the tests can
// compute what the screen must show, independently of the programs' code.
// Accepted: uncompressed 8-bit palette BMPs, rows bottom-up (positive
// height) or top-down (negative), each row padded to 4 bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "tests/e2e/expect/image.h"

namespace e2e {

// Throws std::runtime_error naming the file and what is wrong with it.
Image ReadBmp(const std::filesystem::path& file);
Image DecodeBmp(std::span<const std::uint8_t> bytes, const std::string& name);

}  // namespace e2e
