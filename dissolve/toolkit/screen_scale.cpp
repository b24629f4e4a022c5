#include "dissolve/toolkit/screen_scale.h"

#include <algorithm>
#include <cmath>

namespace toolkit {

namespace {

// Beyond any screen: keeps the conversion to int defined for any value.
constexpr double kLargestFactor = 1000;

}  // namespace

int ScaleForDpi(double dpi) {
    if (!(dpi >= 144)) return 1;
    return static_cast<int>(std::lround(std::min(dpi / 96.0, kLargestFactor)));
}

}  // namespace toolkit
