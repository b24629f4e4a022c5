// The whole factor by which both builds scale their window on a screen of
// high dots per inch, so that every pixel of it stays sharp.
#pragma once

namespace toolkit {

// 1 below 144 dots per inch (or for what is no number), else the nearest
// whole multiple of 96, at most 1000; a window lowers it further to fit the
// screen.
int ScaleForDpi(double dpi);

}  // namespace toolkit
