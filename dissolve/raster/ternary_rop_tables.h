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

#ifdef RASTER_HAS_AVX2_KERNELS
// Built with AVX2 enabled (x86 builds only); call only where the processor
// has it.
const RopKernelTables& Avx2RopKernels();
#endif

}  // namespace raster
