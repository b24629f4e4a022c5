// Small pieces the user32 backend's window code shares: fonts at their
// designed size and the module's instance.
#pragma once

#include <windows.h>

#include <string>

#include "dissolve/user32/native_window.h"

namespace user32 {

// A font of `font.points` at 96 dpi, the size the window was designed
// with; a scaled window stretches what it draws. The caller deletes it.
HFONT CreateDesignedFont(const FontChoice& font);

// The module's own instance, for classes and resources.
HINSTANCE ProgramInstance();

}  // namespace user32
