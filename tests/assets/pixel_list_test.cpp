#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/assets/asset_files.h"

namespace assets_test {
namespace {

// The copy that quadrel_copy_pixel_list put beside this test.
std::vector<std::uint8_t> CopiedList() {
    return ReadFile(std::string(QUADREL_TEST_BINARY_DIR) + "/PixelLst.TXT");
}

// One number per line, each line ended by CR LF; fails on any other byte.
std::vector<int> ParseLines(const std::vector<std::uint8_t>& text) {
    std::vector<int> numbers;
    std::string digits;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = static_cast<char>(text[i]);
        if (c >= '0' && c <= '9') {
            digits += c;
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n' && !digits.empty()) {
            numbers.push_back(std::stoi(digits));
            digits.clear();
            ++i;
        } else {
            ADD_FAILURE() << "unexpected byte " << int{text[i]} << " at " << i;
            return {};
        }
    }
    EXPECT_TRUE(digits.empty()) << "the last line has no CR LF";
    return numbers;
}

struct TilePixel {
    int x, y;  // from the top-left corner of the 8 by 8 tile
};

// Pixel p is at row (p - 1) div 8 from the bottom, column 7 - (p - 1) mod 8.
TilePixel Place(int p) {
    return {7 - (p - 1) % 8, 7 - (p - 1) / 8};
}

TEST(PixelList, CopyBesideTheProgramIsTheCommittedFile) {
    EXPECT_EQ(CopiedList(), ReadAsset("PixelLst.TXT"));
}

TEST(PixelList, HoldsEveryPixelOnceOneToALineWithCrLf) {
    std::vector<int> numbers = ParseLines(CopiedList());
    std::vector<int> sorted = numbers;
    std::ranges::sort(sorted);
    std::vector<int> every(64);
    for (int i = 0; i < 64; ++i) every[static_cast<std::size_t>(i)] = i + 1;
    EXPECT_EQ(sorted, every);
}

TEST(PixelList, EveryStepSpreadsEvenlyOverTheTile) {
    // After any number of pixels, blocks of the same size hold equally many
    // dissolved pixels, give or take one: no step clumps in one corner.
    std::vector<int> numbers = ParseLines(CopiedList());
    ASSERT_EQ(numbers.size(), 64u);
    for (int block : {4, 2}) {
        const int per_side = 8 / block;
        std::vector<int> dissolved(static_cast<std::size_t>(per_side * per_side), 0);
        for (std::size_t n = 0; n < numbers.size(); ++n) {
            ASSERT_GE(numbers[n], 1);
            ASSERT_LE(numbers[n], 64);
            TilePixel pixel = Place(numbers[n]);
            ++dissolved[static_cast<std::size_t>(pixel.y / block * per_side + pixel.x / block)];
            auto [fewest, most] = std::ranges::minmax(dissolved);
            EXPECT_LE(most - fewest, 1) << n + 1 << " pixels, blocks of " << block;
        }
    }
}

}  // namespace
}  // namespace assets_test
