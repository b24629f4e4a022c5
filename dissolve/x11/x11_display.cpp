#include "dissolve/x11/x11_display.h"

#include <X11/Xresource.h>

#include <cstdlib>
#include <cstring>

#include "dissolve/toolkit/screen_scale.h"
#include "dissolve/x11/display_open.h"
#include "dissolve/x11/x11_errors.h"
#include "dissolve/x11/x11_window.h"

namespace toolkit::x11 {

double XftDpi(const char* resources) {
    if (!resources) return 0;
    // Lines of "name:\tvalue"; the name may be written "Xft.dpi" or "*dpi".
    for (const char* line = resources; *line;) {
        const char* end = std::strchr(line, '\n');
        const std::string text(line, end ? end : line + std::strlen(line));
        for (const char* name : {"Xft.dpi:", "*dpi:"}) {
            if (text.rfind(name, 0) == 0) return std::atof(text.c_str() + std::strlen(name));
        }
        if (!end) break;
        line = end + 1;
    }
    return 0;
}

X11Display::X11Display()
    : display_(OpenDisplay()),
      atoms_(InternAtoms(display_.get())),
      scale_(toolkit::ScaleForDpi(XftDpi(XResourceManagerString(display_.get())))),
      glyphs_(scale_) {
    InstallErrorHandlers();
}

std::unique_ptr<DisplayWindow> X11Display::create_window(const NativeWindowProperties& properties) {
    return std::make_unique<X11Window>(*this, properties);
}

raster::Rect X11Display::screen() const {
    const int screen = DefaultScreen(display_.get());
    return {0, 0, DisplayWidth(display_.get(), screen), DisplayHeight(display_.get(), screen)};
}

widgets::Ink X11Display::render_text(const Font& font, const std::string& text) {
    return glyphs_.render(font, text);
}

}  // namespace toolkit::x11
