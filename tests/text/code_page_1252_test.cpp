/*
 * Checks a table of code points: ASCII and U+00A0 to U+00FF keep their value, U+20AC becomes 0x80,
 * and those without a byte, U+0081 among them, give '?'.
 */
#include "dissolve/text/code_page_1252.h"

#include <gtest/gtest.h>

TEST(CodePage1252, MapsCharactersToTheirBytesAndTheRestToAQuestionMark) {
    const std::pair<char32_t, unsigned char> cases[] = {
        {U'A', 'A'},       {U' ', ' '},       {U'\u00A0', 0xA0}, {U'\u00E9', 0xE9},
        {U'\u00FF', 0xFF}, {U'\u20AC', 0x80}, {U'\u2026', 0x85}, {U'\u0178', 0x9F},
        {U'\u017D', 0x8E}, {U'\u0100', '?'},  {U'\u0081', '?'},  {U'\uFFFD', '?'},
    };
    for (const auto& [code, byte] : cases)
        EXPECT_EQ(text::CodePage1252Byte(code), byte) << static_cast<unsigned>(code);
}
