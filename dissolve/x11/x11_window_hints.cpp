/*
 * Writes a window's properties with xcb_change_property requests, waiting for no reply and
 * flushing nothing. SetWindowHints is the one way in: it hands the title, rectangle and icon to a
 * helper each, and everything ends in one of two writers, for 32-bit items or for bytes. The
 * window's role then picks its Motif hints, type and state. Each write replaces the property's old
 * value, so a second call overwrites instead of adding.
 */
#include "dissolve/x11/x11_window_hints.h"

#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "dissolve/x11/x11_connection.h"

namespace toolkit::x11 {

namespace {

// The Motif hints' flags and bits.
constexpr std::uint32_t kMotifFunctions = 1;
constexpr std::uint32_t kMotifDecorations = 2;
constexpr std::uint32_t kMotifFunctionMove = 4;
constexpr std::uint32_t kMotifFunctionClose = 32;
constexpr std::uint32_t kMotifDecorBorder = 2;
constexpr std::uint32_t kMotifDecorTitle = 8;
constexpr std::uint32_t kMotifDecorMenu = 16;

// WM_NORMAL_HINTS' flags: the place and size set by the user and the
// program, a least and a largest size.
constexpr std::uint32_t kUserPosition = 1;
constexpr std::uint32_t kUserSize = 2;
constexpr std::uint32_t kProgramPosition = 4;
constexpr std::uint32_t kProgramSize = 8;
constexpr std::uint32_t kMinSize = 16;
constexpr std::uint32_t kMaxSize = 32;
// The property's full length. All items are sent, and those no flag claims stay zero.
constexpr std::size_t kSizeHintsItems = 18;
// WM_HINTS' flags, and the state a window is shown in.
constexpr std::uint32_t kInputHint = 1;
constexpr std::uint32_t kStateHint = 2;
constexpr std::uint32_t kNormalState = 1;
constexpr std::size_t kWmHintsItems = 9;

// Format 32 makes the length a count of items, not bytes, and xcb takes them packed as 32-bit
// values.
void SetCardinals(Connection& x, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                  const std::vector<std::uint32_t>& values) {
    xcb_change_property(x.get(), XCB_PROP_MODE_REPLACE, window, property, type, 32,
                        static_cast<std::uint32_t>(values.size()), values.data());
}

// Format 8 makes the length a count of bytes. It comes from size(), so NULs inside the text are
// sent too, which WM_CLASS relies on.
void SetText(Connection& x, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
             const std::string& text) {
    xcb_change_property(x.get(), XCB_PROP_MODE_REPLACE, window, property, type, 8,
                        static_cast<std::uint32_t>(text.size()), text.data());
}

void SetNames(Connection& x, xcb_window_t window, const Atoms& atoms, const std::string& title) {
    SetText(x, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, title);
    SetText(x, window, atoms.net_wm_name, atoms.utf8_string, title);
    // A title "Demo" gives the instance "demo" and a WM_CLASS of ten bytes, both NULs included.
    std::string instance = title;
    for (char& c : instance) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // WM_CLASS is the instance and the class, each ended by a NUL.
    SetText(x, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, instance + '\0' + title + '\0');
    // Zeroed, with its last byte kept from gethostname, so a name cut short still ends in a NUL.
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    SetText(x, window, XCB_ATOM_WM_CLIENT_MACHINE, XCB_ATOM_STRING, host);
    // A process id means something only on its own machine, so it goes with WM_CLIENT_MACHINE
    // above.
    SetCardinals(x, window, atoms.net_wm_pid, XCB_ATOM_CARDINAL,
                 {static_cast<std::uint32_t>(getpid())});
}

void SetPlace(Connection& x, xcb_window_t window, raster::Rect rect) {
    std::vector<std::uint32_t> size(kSizeHintsItems, 0);
    const auto w = static_cast<std::uint32_t>(rect.width);
    const auto h = static_cast<std::uint32_t>(rect.height);
    // flags, place, size, least size, largest size; the rest unset
    size[0] = kUserPosition | kProgramPosition | kUserSize | kProgramSize | kMinSize | kMaxSize;
    // A negative coordinate wraps to its two's complement, -5 to 0xFFFFFFFB, and is read back as
    // signed.
    size[1] = static_cast<std::uint32_t>(rect.x);
    size[2] = static_cast<std::uint32_t>(rect.y);
    // Items 3, 5 and 7 are widths, 4, 6 and 8 heights: equal least and largest sizes rule out
    // resizing.
    size[3] = size[5] = size[7] = w;
    size[4] = size[6] = size[8] = h;
    SetCardinals(x, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, size);
    std::vector<std::uint32_t> hints(kWmHintsItems, 0);
    // flags, takes input, its first state
    hints[0] = kInputHint | kStateHint;
    hints[1] = 1;
    hints[2] = kNormalState;
    SetCardinals(x, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, hints);
}

// Sends width, height, then the pixels by rows from the top: 1026 items for a 32 by 32 icon.
// Stepping by the stride skips any padding, and the OR sets the alpha byte, without which a clear
// top byte would mean transparent. An empty icon leaves the property untouched.
void SetIcon(Connection& x, xcb_window_t window, const Atoms& atoms, raster::PixelView icon) {
    if (icon.width <= 0 || icon.height <= 0) return;
    std::vector<std::uint32_t> values = {static_cast<std::uint32_t>(icon.width),
                                         static_cast<std::uint32_t>(icon.height)};
    for (int y = 0; y < icon.height; ++y) {
        for (int x_at = 0; x_at < icon.width; ++x_at)
            values.push_back(0xFF000000u | icon.pixels[y * icon.stride + x_at]);
    }
    SetCardinals(x, window, atoms.net_wm_icon, XCB_ATOM_CARDINAL, values);
}

}  // namespace

void SetWindowHints(Connection& x, xcb_window_t window, const Atoms& atoms,
                    const NativeWindowProperties& properties) {
    SetNames(x, window, atoms, properties.title);
    SetPlace(x, window, properties.rect);
    SetIcon(x, window, atoms, properties.icon);
    // Asks for a message when the user closes the window; without this, a window manager may cut
    // the client's connection.
    SetCardinals(x, window, atoms.wm_protocols, XCB_ATOM_ATOM, {atoms.wm_delete_window});
    // The main window sets both flags with zero fields, which forbids everything; with the flags
    // clear, the zeros would be ignored. The dialog gets functions 4 | 32 = 36 and decorations 2 |
    // 8 | 16 = 26.
    const bool main = properties.role == WindowRole::Main;
    // flags, functions, decorations, input mode, status
    const std::vector<std::uint32_t> motif =
        main ? std::vector<std::uint32_t>{kMotifFunctions | kMotifDecorations, 0, 0, 0, 0}
             : std::vector<std::uint32_t>{
                   kMotifFunctions | kMotifDecorations, kMotifFunctionMove | kMotifFunctionClose,
                   kMotifDecorBorder | kMotifDecorTitle | kMotifDecorMenu, 0, 0};
    SetCardinals(x, window, atoms.motif_wm_hints, atoms.motif_wm_hints, motif);
    SetCardinals(x, window, atoms.net_wm_window_type, XCB_ATOM_ATOM,
                 {main ? atoms.net_wm_window_type_normal : atoms.net_wm_window_type_dialog});
    // Window managers read this property when the window is mapped; a later change has to be asked
    // for with a client message.
    SetCardinals(x, window, atoms.net_wm_state, XCB_ATOM_ATOM,
                 main ? std::vector<std::uint32_t>{atoms.net_wm_state_skip_taskbar,
                                                   atoms.net_wm_state_skip_pager}
                      : std::vector<std::uint32_t>{atoms.net_wm_state_above});
}

}  // namespace toolkit::x11
