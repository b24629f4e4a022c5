#include "dissolve/x11/x11_display.h"

#include <X11/Xresource.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "dissolve/toolkit/screen_scale.h"
#include "dissolve/x11/display_open.h"
#include "dissolve/x11/x11_errors.h"
#include "dissolve/x11/x11_window.h"

namespace toolkit::x11 {

double XftDpi(const char* resources) {
    if (!resources) return 0;
    XrmInitialize();
    const XrmDatabase database = XrmGetStringDatabase(resources);
    if (!database) return 0;
    char* type = nullptr;
    XrmValue value{};
    double dpi = 0;
    if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr) {
        // Read in the C locale's numbers, which the programs keep.
        char* end = nullptr;
        dpi = std::strtod(value.addr, &end);
        if (end == value.addr || !std::isfinite(dpi) || dpi < 0) dpi = 0;
    }
    XrmDestroyDatabase(database);
    return dpi;
}

X11Display::X11Display()
    : display_(OpenDisplay()),
      atoms_(InternAtoms(display_.get())),
      visual_(ChooseVisual(display_.get())),
      scale_(toolkit::ScaleForDpi(XftDpi(XResourceManagerString(display_.get())))),
      glyphs_(std::in_place, scale_) {
    InstallErrorHandlers();
}

void X11Display::limit_scale(int most) {
    most = std::max(1, most);
    if (most >= scale_) return;
    scale_ = most;
    glyphs_.emplace(scale_);
}

std::unique_ptr<DisplayWindow> X11Display::create_window(const NativeWindowProperties& properties) {
    return std::make_unique<X11Window>(*this, properties);
}

raster::Rect X11Display::screen() const {
    const int screen = DefaultScreen(display_.get());
    return {0, 0, DisplayWidth(display_.get(), screen), DisplayHeight(display_.get(), screen)};
}

widgets::Ink X11Display::render_text(const Font& font, const std::string& text) {
    return glyphs_->render(font, text);
}

}  // namespace toolkit::x11
