// Small pieces the user32 backend's window code shares: fonts at the
// screen's DPI and the module's instance.
#pragma once

#include <windows.h>

#include <string>

#include "dissolve/user32/native_window.h"

namespace user32 {

// A font of `font.points` at the screen's DPI; the caller deletes it.
HFONT CreateFontAtScreenDpi(const FontChoice& font);

// The module's own instance, for classes and resources.
HINSTANCE ProgramInstance();

}  // namespace user32
