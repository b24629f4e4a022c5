// The baseline kernels, four pixels to a vector (every x86-64 and ARMv8
// target has that), the plain evaluator of every table, and the choice of
// kernels for the running processor.
#include "dissolve/raster/ternary_rop_kernels.h"

#include <algorithm>

namespace raster {

const RopKernelTables& BaselineRopKernels() {
    return kKernelTables<4>;
}

namespace {

// The table's bit for each of the eight combinations of P, S and D, each
// combination the AND of the operands or their complements.
std::uint32_t Evaluate(std::uint8_t table, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
    std::uint32_t result = 0;
    for (unsigned index = 0; index < 8; ++index) {
        if (((table >> index) & 1u) == 0) continue;
        result |= ((index & 4u) ? p : ~p) & ((index & 2u) ? s : ~s) & ((index & 1u) ? d : ~d);
    }
    return result & 0x00FFFFFFu;
}

template <bool tiled>
void EvaluateRow(std::uint8_t table, std::uint32_t* dst, const std::uint32_t* src,
                 const std::uint32_t* pattern, std::size_t count) {
    const RopOperands uses = OperandsOf(table);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t p = uses.pattern ? pattern[tiled ? i % kPatternTileWidth : i] : 0;
        const std::uint32_t s = uses.source ? src[i] : 0;
        const std::uint32_t d = uses.destination ? dst[i] : 0;
        dst[i] = Evaluate(table, p, s, d);
    }
}

const RopKernelTables& KernelsForThisProcessor() {
#ifdef RASTER_HAS_X86_KERNELS
    if (__builtin_cpu_supports("avx512f")) return Avx512RopKernels();
    if (__builtin_cpu_supports("avx2")) return Avx2RopKernels();
#endif
    return BaselineRopKernels();
}

const RopKernelTables& Kernels() {
    static const RopKernelTables& kernels = KernelsForThisProcessor();
    return kernels;
}

// The index of the table among the specialised ones, or kSpecialisedCount.
std::size_t SpecialisedIndex(std::uint8_t table) {
    return static_cast<std::size_t>(std::ranges::find(kSpecialisedTables, table) -
                                    std::begin(kSpecialisedTables));
}

}  // namespace

void EvaluatedRow(std::uint8_t table, std::uint32_t* dst, const std::uint32_t* src,
                  const std::uint32_t* pattern, std::size_t count) {
    EvaluateRow<false>(table, dst, src, pattern, count);
}

void EvaluatedTiledRow(std::uint8_t table, std::uint32_t* dst, const std::uint32_t* src,
                       const std::uint32_t* tile, std::size_t count) {
    EvaluateRow<true>(table, dst, src, tile, count);
}

RopRowKernel RowKernelFor(std::uint8_t table) {
    const std::size_t index = SpecialisedIndex(table);
    return index < kSpecialisedCount ? Kernels().rows[index] : &EvaluatedRow;
}

RopRowKernel TiledRowKernelFor(std::uint8_t table) {
    const std::size_t index = SpecialisedIndex(table);
    return index < kSpecialisedCount ? Kernels().tiled_rows[index] : &EvaluatedTiledRow;
}

}  // namespace raster
