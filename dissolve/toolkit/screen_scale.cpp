#include "dissolve/toolkit/screen_scale.h"

#include <algorithm>
#include <cmath>

namespace toolkit {

int ScaleForDpi(double dpi) {
    if (dpi < 144) return 1;
    return std::max(1, static_cast<int>(std::lround(dpi / 96.0)));
}

}  // namespace toolkit
