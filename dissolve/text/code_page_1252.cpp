#include "dissolve/text/code_page_1252.h"

#include <iterator>

namespace text {

namespace {

// Bytes 0x80 to 0x9F, which hold typographic characters in place of the C1
// controls, eight a row; 0 where the code page leaves a byte unassigned.
// clang-format off
constexpr char32_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};
// clang-format on

}  // namespace

unsigned char CodePage1252Byte(char32_t code) {
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<unsigned char>(code);
    for (std::size_t i = 0; i < std::size(kHighControls); ++i) {
        if (code != 0 && kHighControls[i] == code) return static_cast<unsigned char>(0x80 + i);
    }
    return '?';
}

}  // namespace text
