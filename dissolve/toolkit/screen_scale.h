// The whole factor by which both builds scale their window on a screen of
// high dots per inch, so that every pixel of it stays sharp.
#pragma once

namespace toolkit {

// 1 below 144 dots per inch, else the nearest whole multiple of 96.
int ScaleForDpi(double dpi);

}  // namespace toolkit
