// The screen's resolution as the desktop states it to X programs: the
// Xft.dpi resource in the server's resource string (the root window's
// RESOURCE_MANAGER property), matched as the X resource manager matches
// names: "Xft.dpi", "Xft*dpi", "*dpi", "?.dpi" and the classes "Xft.Dpi",
// the most specific entry first, a later one of the same specificity over
// an earlier one.
#pragma once

namespace toolkit::x11 {

// The Xft.dpi value of an X resource string, or 0 when it holds none that
// is a positive number.
double XftDpi(const char* resources);

}  // namespace toolkit::x11
