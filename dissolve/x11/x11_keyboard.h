// The keyboard as the core protocol maps it: a key's keysym under the
// modifiers held (Shift, Caps Lock, Num Lock, Mode switch), and the Latin-1
// character it types, as X programs have always read keys. The maps are asked
// for when the window is shown and read at the first key, and again after
// the server says they changed.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace toolkit::x11 {

class Connection;

struct KeyLookup {
    xcb_keysym_t symbol;  // 0 when the key has none
    std::string text;     // what it types, in UTF-8; empty for none
};

class Keyboard {
public:
    explicit Keyboard(Connection& x) : x_(x) {}
    // Asks for the maps, for a lookup later.
    void request();
    KeyLookup lookup(xcb_keycode_t key, std::uint16_t state);

private:
    void receive();
    xcb_keysym_t symbol_of(xcb_keycode_t key, int index) const;
    xcb_keysym_t choose(xcb_keycode_t key, std::uint16_t state) const;

    Connection& x_;
    std::optional<xcb_get_keyboard_mapping_cookie_t> keys_asked_;
    std::optional<xcb_get_modifier_mapping_cookie_t> modifiers_asked_;
    bool received_ = false;
    std::vector<xcb_keysym_t> symbols_;
    int per_key_ = 0;
    xcb_keycode_t first_key_ = 0;
    std::uint16_t num_lock_ = 0;     // the modifier bit of Num_Lock
    std::uint16_t mode_switch_ = 0;  // and of Mode_switch
};

// Latin-1 text a keysym types, Control making control characters of it.
std::string Latin1Of(xcb_keysym_t symbol, bool control);

}  // namespace toolkit::x11
