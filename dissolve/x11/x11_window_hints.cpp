#include "dissolve/x11/x11_window_hints.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <cctype>
#include <string>
#include <vector>

namespace toolkit::x11 {

namespace {

// The Motif hints' flags and bits.
constexpr long kMotifFunctions = 1;
constexpr long kMotifDecorations = 2;
constexpr long kMotifFunctionMove = 4;
constexpr long kMotifFunctionClose = 32;
constexpr long kMotifDecorBorder = 2;
constexpr long kMotifDecorTitle = 8;
constexpr long kMotifDecorMenu = 16;

void SetAtoms(::Display* display, ::Window window, Atom property, Atom type,
              const std::vector<long>& values) {
    XChangeProperty(display, window, property, type, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(values.data()),
                    static_cast<int>(values.size()));
}

void SetText(::Display* display, ::Window window, Atom property, Atom type,
             const std::string& text) {
    XChangeProperty(display, window, property, type, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(text.data()),
                    static_cast<int>(text.size()));
}

void SetNames(::Display* display, ::Window window, const Atoms& atoms, const std::string& title) {
    SetText(display, window, XA_WM_NAME, XA_STRING, title);
    SetText(display, window, atoms.net_wm_name, atoms.utf8_string, title);
    std::string instance = title;
    for (char& c : instance) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // WM_CLASS is the instance and the class, each ended by a NUL.
    SetText(display, window, XA_WM_CLASS, XA_STRING, instance + '\0' + title + '\0');
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    SetText(display, window, XA_WM_CLIENT_MACHINE, XA_STRING, host);
    SetAtoms(display, window, atoms.net_wm_pid, XA_CARDINAL, {static_cast<long>(getpid())});
}

void SetPlace(::Display* display, ::Window window, raster::Rect rect) {
    XSizeHints* size = XAllocSizeHints();
    size->flags = USPosition | PPosition | USSize | PSize | PMinSize | PMaxSize;
    size->x = rect.x;
    size->y = rect.y;
    size->width = size->min_width = size->max_width = rect.width;
    size->height = size->min_height = size->max_height = rect.height;
    XSetWMNormalHints(display, window, size);
    XFree(size);
    XWMHints* hints = XAllocWMHints();
    hints->flags = InputHint | StateHint;
    hints->input = True;
    hints->initial_state = NormalState;
    XSetWMHints(display, window, hints);
    XFree(hints);
}

void SetIcon(::Display* display, ::Window window, const Atoms& atoms, raster::PixelView icon) {
    if (icon.width <= 0 || icon.height <= 0) return;
    std::vector<long> values = {icon.width, icon.height};
    for (int y = 0; y < icon.height; ++y) {
        for (int x = 0; x < icon.width; ++x)
            values.push_back(static_cast<long>(0xFF000000u | icon.pixels[y * icon.stride + x]));
    }
    SetAtoms(display, window, atoms.net_wm_icon, XA_CARDINAL, values);
}

}  // namespace

void SetWindowHints(::Display* display, ::Window window, const Atoms& atoms,
                    const NativeWindowProperties& properties) {
    SetNames(display, window, atoms, properties.title);
    SetPlace(display, window, properties.rect);
    SetIcon(display, window, atoms, properties.icon);
    Atom protocols[] = {atoms.wm_delete_window};
    XSetWMProtocols(display, window, protocols, 1);
    const bool main = properties.role == WindowRole::Main;
    // flags, functions, decorations, input mode, status
    const std::vector<long> motif =
        main ? std::vector<long>{kMotifFunctions | kMotifDecorations, 0, 0, 0, 0}
             : std::vector<long>{kMotifFunctions | kMotifDecorations,
                                 kMotifFunctionMove | kMotifFunctionClose,
                                 kMotifDecorBorder | kMotifDecorTitle | kMotifDecorMenu, 0, 0};
    SetAtoms(display, window, atoms.motif_wm_hints, atoms.motif_wm_hints, motif);
    SetAtoms(display, window, atoms.net_wm_window_type, XA_ATOM,
             {static_cast<long>(main ? atoms.net_wm_window_type_normal
                                     : atoms.net_wm_window_type_dialog)});
    SetAtoms(display, window, atoms.net_wm_state, XA_ATOM,
             main ? std::vector<long>{static_cast<long>(atoms.net_wm_state_skip_taskbar),
                                      static_cast<long>(atoms.net_wm_state_skip_pager)}
                  : std::vector<long>{static_cast<long>(atoms.net_wm_state_above)});
}

}  // namespace toolkit::x11
