// The kernels of the specialised tables for one instruction set, in the
// order of kSpecialisedTables, and the plain evaluator for every table.
#pragma once

#include <array>
#include <iterator>

#include "dissolve/raster/ternary_rop.h"

namespace raster {

inline constexpr std::size_t kSpecialisedCount = std::size(kSpecialisedTables);

struct RopKernelTables {
    std::array<RopRowKernel, kSpecialisedCount> rows;
    std::array<RopRowKernel, kSpecialisedCount> tiled_rows;
};

// Any table, evaluated from its bits; plain and tiled as RowKernelFor and
// TiledRowKernelFor.
void EvaluatedRow(std::uint8_t table, std::uint32_t* dst, const std::uint32_t* src,
                  const std::uint32_t* pattern, std::size_t count);
void EvaluatedTiledRow(std::uint8_t table, std::uint32_t* dst, const std::uint32_t* src,
                       const std::uint32_t* tile, std::size_t count);

// Four pixels to a vector; runs on every processor of the target.
const RopKernelTables& BaselineRopKernels();

#ifdef RASTER_HAS_X86_KERNELS
// Built with AVX2 and with AVX-512 (x86 builds only); call each only where
// the processor has that instruction set.
const RopKernelTables& Avx2RopKernels();
const RopKernelTables& Avx512RopKernels();
#endif

}  // namespace raster
