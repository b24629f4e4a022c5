// The platform of the desktop build: the software toolkit on the X server.
#include <memory>

#include "dissolve/soft/soft_platform.h"
#include "dissolve/x11/x11_display.h"

std::unique_ptr<toolkit::Platform> toolkit::CreatePlatform() {
    return std::make_unique<SoftPlatform>(std::make_unique<x11::X11Display>());
}
