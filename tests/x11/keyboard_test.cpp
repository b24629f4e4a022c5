// The text a key types, for assistive tools, as X programs have always
// read it from the key's keysym.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <string>

#include "dissolve/x11/x11_keyboard.h"

namespace {

// Latin1Of gives Latin-1 bytes, not UTF-8, so XK_adiaeresis is the single byte 0xE4. Keys without
// a character, such as Shift, F1 and keysym 0, give an empty string.
TEST(Keyboard, AKeysymTypesItsLatin1CharacterControlMakingAControlCharacter) {
    struct Case {
        xcb_keysym_t symbol;
        bool control;
        std::string typed;
    };
    // With Control, A (0x41) keeps its low five bits and gives 0x01, but 3 gives 0x1B and 1 stays
    // itself. The NUL rows need a counted string, as the literal "\0" would compare as empty.
    const Case cases[] = {
        {XK_a, false, "a"},
        {XK_A, true, "\x01"},
        {XK_adiaeresis, false, "\xE4"},
        {XK_space, true, std::string(1, '\0')},
        {XK_2, true, std::string(1, '\0')},
        {XK_3, true, "\x1B"},
        {XK_8, true, "\x7F"},
        {XK_slash, true, "\x1F"},
        {XK_1, true, "1"},
        {XK_Return, false, "\r"},
        {XK_Tab, false, "\t"},
        {XK_Escape, false, "\x1B"},
        {XK_BackSpace, false, "\b"},
        {XK_Delete, false, "\x7F"},
        {XK_KP_Enter, false, "\r"},
        {XK_KP_Space, false, " "},
        {XK_KP_7, false, "7"},
        {XK_ISO_Left_Tab, false, ""},
        {XK_Shift_L, false, ""},
        {XK_F1, false, ""},
        {0, false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(toolkit::x11::Latin1Of(c.symbol, c.control), c.typed)
            << std::hex << c.symbol << (c.control ? " with Control" : "");
}

}  // namespace
