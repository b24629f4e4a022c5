// The row kernels of one instruction set, indexed by truth table.
#pragma once

#include <array>

#include "dissolve/raster/ternary_rop.h"

namespace raster {

struct RopKernelTables {
    std::array<RopRowKernel, 256> rows;
    std::array<RopRowKernel, 256> tiled_rows;
};

// Four pixels to a vector; runs on every processor of the target.
const RopKernelTables& BaselineRopKernels();

#ifdef RASTER_HAS_X86_KERNELS
// Built with AVX2 and with AVX-512 (x86 builds only); call each only where
// the processor has that instruction set.
const RopKernelTables& Avx2RopKernels();
const RopKernelTables& Avx512RopKernels();
#endif

}  // namespace raster
