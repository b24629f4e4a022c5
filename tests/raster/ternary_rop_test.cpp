// The row kernels of every instruction set this build has and the processor
// runs, each of the 256 tables, plain and tiled, at row lengths around the
// vector and tile widths.
#include "dissolve/raster/ternary_rop.h"

#include <gtest/gtest.h>

#include <vector>

#include "dissolve/raster/ternary_rop_tables.h"
#include "tests/raster/rop_reference.h"

namespace raster::test {
namespace {

std::vector<const RopKernelTables*> UsableKernelSets() {
    std::vector<const RopKernelTables*> sets{&BaselineRopKernels()};
#ifdef RASTER_HAS_X86_KERNELS
    if (__builtin_cpu_supports("avx2")) sets.push_back(&Avx2RopKernels());
    if (__builtin_cpu_supports("avx512f")) sets.push_back(&Avx512RopKernels());
#endif
    return sets;
}

TEST(RopKernels, EveryTableMatchesItsBitsAtEveryLength) {
    constexpr std::uint32_t kBeyond = 0xFEEDF00D;
    std::uint32_t state = 777;
    std::vector<std::uint32_t> pattern(40), source(40), destination(40);
    for (std::size_t i = 0; i < 40; ++i) {
        pattern[i] = NextValue(state);
        source[i] = NextValue(state);
        destination[i] = NextValue(state);
    }
    pattern[0] = 0xF0F0F0, source[0] = 0xCCCCCC, destination[0] = 0xAAAAAA;
    for (const RopKernelTables* set : UsableKernelSets()) {
        for (unsigned table = 0; table < 256; ++table) {
            for (const bool tiled : {false, true}) {
                const RopRowKernel kernel = (tiled ? set->tiled_rows : set->rows)[table];
                for (const std::size_t count :
                     {0, 1, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 32, 33, 37}) {
                    std::vector<std::uint32_t> row(destination.begin(),
                                                   destination.begin() + count);
                    row.push_back(kBeyond);
                    kernel(row.data(), source.data(), pattern.data(), count);
                    for (std::size_t i = 0; i < count; ++i) {
                        const std::uint32_t p = pattern[tiled ? i % kPatternTileWidth : i];
                        ASSERT_EQ(row[i], TruthTableReference(table, p, source[i], destination[i]))
                            << "table " << table << (tiled ? " tiled" : "") << ", " << count
                            << " pixels, pixel " << i;
                    }
                    ASSERT_EQ(row[count], kBeyond) << "table " << table << ", " << count;
                }
            }
        }
    }
}

}  // namespace
}  // namespace raster::test
