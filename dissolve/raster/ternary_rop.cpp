// The baseline row kernels, four pixels to a vector (every x86-64 and ARMv8
// target has that), and the choice of kernels for the running processor.
#include "dissolve/raster/ternary_rop_kernels.h"

namespace raster {

const RopKernelTables& BaselineRopKernels() {
    return kKernelTables<4>;
}

namespace {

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

}  // namespace

RopRowKernel RowKernelFor(std::uint8_t table) {
    return Kernels().rows[table];
}

RopRowKernel TiledRowKernelFor(std::uint8_t table) {
    return Kernels().tiled_rows[table];
}

}  // namespace raster
