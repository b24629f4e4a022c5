/*
 * Turns a keycode and the modifier state into a keysym and the UTF-8 text it types. The server's
 * key and modifier maps are asked for in request and read in receive, at the latest by the first
 * lookup after it; a new request makes the next lookup read again. From the maps come a flat table
 * of keysyms and the state bits of Num Lock and Mode_switch, which choose uses to pick a column.
 * The keysym then becomes a Latin-1 character, with Control applied, and that is encoded.
 */
#include "dissolve/x11/x11_keyboard.h"

#include <X11/keysym.h>

#include "dissolve/text/utf8.h"
#include "dissolve/x11/x11_connection.h"

namespace toolkit::x11 {

namespace {

bool IsKeypad(xcb_keysym_t symbol) {
    return (symbol >= XK_KP_Space && symbol <= XK_KP_Equal) ||
           (symbol >= 0x11000000 && symbol <= 0x1100FFFF);
}

// The Latin-1 letters' two cases; any other keysym is its own.
xcb_keysym_t Lower(xcb_keysym_t symbol) {
    // The cases lie 0x20 apart: XK_A, 0x41, becomes 0x61. The multiplication sign sits among the
    // capitals but has no other case.
    if ((symbol >= XK_A && symbol <= XK_Z) ||
        (symbol >= XK_Agrave && symbol <= XK_Thorn && symbol != XK_multiply))
        return symbol + 0x20;
    return symbol;
}
xcb_keysym_t Upper(xcb_keysym_t symbol) {
    // The range stops at thorn, as the capital of the last letter, ydiaeresis, is not in Latin-1.
    if ((symbol >= XK_a && symbol <= XK_z) ||
        (symbol >= XK_agrave && symbol <= XK_thorn && symbol != XK_division))
        return symbol - 0x20;
    return symbol;
}

// The character a keysym types without Control, or -1.
int CharacterOf(xcb_keysym_t symbol) {
    if ((symbol >= 0x20 && symbol <= 0x7E) || (symbol >= 0xA0 && symbol <= 0xFF))
        return static_cast<int>(symbol);
    if (symbol == XK_KP_Space) return ' ';
    // These keysyms hold their ASCII character in the low seven bits: XK_KP_7, 0xFFB7, gives 0x37,
    // '7'.
    if ((symbol >= XK_KP_Multiply && symbol <= XK_KP_9) || symbol == XK_KP_Equal ||
        symbol == XK_KP_Tab || symbol == XK_KP_Enter)
        return static_cast<int>(symbol & 0x7F);
    if ((symbol >= XK_BackSpace && symbol <= XK_Clear) || symbol == XK_Return ||
        symbol == XK_Escape)
        return static_cast<int>(symbol & 0xFF);
    // Its low byte is 0xFF, not the character, so no mask would do.
    if (symbol == XK_Delete) return 0x7F;
    return -1;
}

}  // namespace

std::string Latin1Of(xcb_keysym_t symbol, bool control) {
    int c = CharacterOf(symbol);
    if (c < 0) return "";
    if (control) {
        // Keeps the low five bits, so either case of a letter gives the same: 'c', 0x63, and 'C',
        // 0x43, both become 3.
        if ((c >= '@' && c < 0x7F) || c == ' ') {
            c &= 0x1F;
        } else if (c == '2') {
            c = 0;
        } else if (c >= '3' && c <= '7') {
            // Subtracts 0x18, so '3' to '7' become 0x1B to 0x1F. Characters in none of these
            // branches, such as '1', pass unchanged.
            c -= '3' - 0x1B;
        } else if (c == '8') {
            c = 0x7F;
        } else if (c == '/') {
            c = 0x1F;
        }
    }
    // Built by length, so that the NUL of Control+2 is still a string of one character and not an
    // empty one.
    return std::string(1, static_cast<char>(c));
}

void Keyboard::request() {
    // Maps asked for before and not read yet are out of date.
    if (keys_asked_) xcb_discard_reply(x_.get(), keys_asked_->sequence);
    if (modifiers_asked_) xcb_discard_reply(x_.get(), modifiers_asked_->sequence);
    const xcb_setup_t& setup = x_.setup();
    keys_asked_ = xcb_get_keyboard_mapping(
        x_.get(), setup.min_keycode,
        static_cast<std::uint8_t>(setup.max_keycode - setup.min_keycode + 1));
    modifiers_asked_ = xcb_get_modifier_mapping(x_.get());
    received_ = false;
}

void Keyboard::receive() {
    if (!keys_asked_) request();
    // Set before the answers are known: if they fail, lookups find an empty table instead of
    // asking again at each key.
    received_ = true;
    symbols_.clear();
    per_key_ = 0;
    num_lock_ = mode_switch_ = 0;
    // Both answers are taken before either is tested, so that neither stays unread when the other
    // is missing.
    const auto keys = x_.answer(xcb_get_keyboard_mapping_reply, *keys_asked_);
    const auto modifiers = x_.answer(xcb_get_modifier_mapping_reply, *modifiers_asked_);
    keys_asked_.reset();
    modifiers_asked_.reset();
    if (!keys) return;
    const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(keys.get());
    symbols_.assign(symbols, symbols + xcb_get_keyboard_mapping_keysyms_length(keys.get()));
    per_key_ = keys->keysyms_per_keycode;
    first_key_ = x_.setup().min_keycode;
    if (!modifiers) return;
    const xcb_keycode_t* held = xcb_get_modifier_mapping_keycodes(modifiers.get());
    const int per_modifier = modifiers->keycodes_per_modifier;
    // The map has eight rows of keycodes, in the order of the state's bits: a key in row 4 sets 1
    // << 4, 0x10. Unused places hold keycode 0 and are skipped.
    for (int modifier = 0; modifier < 8; ++modifier) {
        for (int i = 0; i < per_modifier; ++i) {
            const xcb_keycode_t key = held[modifier * per_modifier + i];
            for (int column = 0; key != 0 && column < per_key_; ++column) {
                const xcb_keysym_t symbol = symbol_of(key, column);
                if (symbol == XK_Num_Lock) num_lock_ |= static_cast<std::uint16_t>(1 << modifier);
                if (symbol == XK_Mode_switch)
                    mode_switch_ |= static_cast<std::uint16_t>(1 << modifier);
            }
        }
    }
}

xcb_keysym_t Keyboard::symbol_of(xcb_keycode_t key, int index) const {
    if (key < first_key_ || index >= per_key_) return 0;
    // With 7 keysyms a key and a first key of 8, key 10 at index 1 is entry 15. Anything outside
    // the table is 0, no symbol.
    const std::size_t at = static_cast<std::size_t>(key - first_key_) * per_key_ + index;
    return at < symbols_.size() ? symbols_[at] : 0;
}

xcb_keysym_t Keyboard::choose(xcb_keycode_t key, std::uint16_t state) const {
    // The group: the second pair of the key's keysyms under Mode_switch,
    // where it has one.
    const int group = (state & mode_switch_) && symbol_of(key, 2) != 0 ? 2 : 0;
    xcb_keysym_t first = symbol_of(key, group);
    xcb_keysym_t second = symbol_of(key, group + 1);
    // A key with one keysym of a pair gets both cases of it: 'a' alone gives 'a' and 'A', while a
    // symbol without case fills both places.
    if (second == 0) {
        second = Upper(first);
        first = Lower(first);
    }
    const bool shift = state & XCB_MOD_MASK_SHIFT;
    const bool caps = state & XCB_MOD_MASK_LOCK;
    // Num Lock turns Shift around on the keypad, where the digit is the second keysym; Caps Lock
    // plays no part.
    if ((state & num_lock_) && IsKeypad(second)) return shift ? first : second;
    if (!shift && !caps) return first;
    // Caps Lock alone raises letters only: 'a' becomes 'A', but '1' stays and does not become the
    // shifted symbol.
    if (!shift) return Upper(first);
    return caps ? Upper(second) : second;
}

KeyLookup Keyboard::lookup(xcb_keycode_t key, std::uint16_t state) {
    if (!received_) receive();
    const xcb_keysym_t symbol = choose(key, state);
    const std::string latin1 = Latin1Of(symbol, state & XCB_MOD_MASK_CONTROL);
    // Latin-1's characters are the first 256 of Unicode.
    std::u32string characters;
    // Through unsigned char, as a signed char would turn 0xE9 into 0xFFFFFFE9.
    for (const char c : latin1) characters += static_cast<char32_t>(static_cast<unsigned char>(c));
    return {symbol, EncodeUtf8(characters)};
}

}  // namespace toolkit::x11
