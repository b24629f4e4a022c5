// The row kernels compiled for AVX-512: sixteen pixels to a vector register.
#include "dissolve/raster/ternary_rop_kernels.h"

namespace raster {

const RopKernelTables& Avx512RopKernels() {
    return kKernelTables<16>;
}

}  // namespace raster
