// The row kernels, plain and tiled, at row lengths around the vector and
// tile widths: the evaluator and the chosen kernel (the specialised one
// where the table has one) for each of the 256 tables.
#include "dissolve/raster/ternary_rop.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/raster/rop_reference.h"

namespace raster::test {
namespace {

// Runs `kernel` for `table` at row lengths around the vector and tile widths
// and compares each pixel with the table's bits; stops at the first mismatch.
void ExpectMatchesItsBits(RopRowKernel kernel, unsigned table, bool tiled, const char* which) {
    constexpr std::uint32_t kBeyond = 0xFEEDF00D;
    std::uint32_t state = 777;
    std::vector<std::uint32_t> pattern(40), source(40), destination(40);
    for (std::size_t i = 0; i < 40; ++i) {
        pattern[i] = NextValue(state);
        source[i] = NextValue(state);
        destination[i] = NextValue(state);
    }
    pattern[0] = 0xF0F0F0, source[0] = 0xCCCCCC, destination[0] = 0xAAAAAA;
    for (const std::size_t count : {0, 1, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 32, 33, 37}) {
        std::vector<std::uint32_t> row(destination.begin(), destination.begin() + count);
        row.push_back(kBeyond);
        kernel(static_cast<std::uint8_t>(table), row.data(), source.data(), pattern.data(), count);
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint32_t p = pattern[tiled ? i % kPatternTileWidth : i];
            ASSERT_EQ(row[i], TruthTableReference(table, p, source[i], destination[i]))
                << which << " kernel, table " << table << (tiled ? " tiled" : "") << ", " << count
                << " pixels, pixel " << i;
        }
        ASSERT_EQ(row[count], kBeyond) << which << " kernel, table " << table << ", " << count;
    }
}

TEST(RopKernels, EveryTableMatchesItsBitsAtEveryLength) {
    for (unsigned table = 0; table < 256; ++table) {
        const auto t = static_cast<std::uint8_t>(table);
        ExpectMatchesItsBits(RowKernelFor(t), table, false, "chosen");
        ExpectMatchesItsBits(TiledRowKernelFor(t), table, true, "chosen");
        ExpectMatchesItsBits(&EvaluatedRow, table, false, "evaluating");
        ExpectMatchesItsBits(&EvaluatedTiledRow, table, true, "evaluating");
    }
}

}  // namespace
}  // namespace raster::test
