// The row kernels compiled for AVX2: eight pixels to a vector register.
#include "dissolve/raster/ternary_rop_kernels.h"

namespace raster {

const RopKernelTables& Avx2RopKernels() {
    return kKernelTables<8>;
}

}  // namespace raster
