/*
 * Converts between UTF-8 bytes and code points. Decoding takes the length its lead byte promises,
 * gathers continuation bytes and then validates the value; a failure costs one byte and yields one
 * replacement character, and decoding resumes at the next byte. Encoding picks one to four bytes
 * by the size of the value and does not validate it.
 */
#include "dissolve/text/utf8.h"

namespace toolkit {

namespace {

// The length of the sequence a lead byte starts, or 0 for no lead byte.
int SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // C0 and C1 could start only overlong forms, and F5 upwards would pass U+10FFFF, so neither
    // counts as a lead byte.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Not overlong, not a surrogate, not past the last code point.
bool IsValidCode(char32_t code, int length) {
    // The smallest code that needs each length, indexed by length: E0 80 80 decodes to 0, below
    // 0x800, and is refused.
    const char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    return code >= shortest[length] && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = SequenceLength(lead);
        if (length == 1) {
            out += static_cast<char32_t>(lead);
            ++i;
            continue;
        }
        // Length 0 takes the last mask too, but its value is dropped: `taken` starts at 1 and so
        // never equals 0.
        char32_t code = length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        int taken = 1;
        while (taken < length && i + taken < text.size() &&
               IsContinuation(static_cast<unsigned char>(text[i + taken]))) {
            // E2 82 AC builds up as 0x2, 0x82, 0x20AC.
            code = code << 6 | (static_cast<unsigned char>(text[i + taken]) & 0x3F);
            ++taken;
        }
        if (taken == length && IsValidCode(code, length)) {
            out += code;
        } else {
            out += kReplacementCharacter;
            // Gives back the continuation bytes already gathered, so each is judged again on its
            // own: E2 82 41 yields two replacement characters, then "A".
            taken = 1;
        }
        i += static_cast<std::size_t>(taken);
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    for (const char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            // U+00E9 becomes C3 A9: the upper bits go into the lead byte, the low six into the
            // continuation.
            out += static_cast<char>(0xC0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | c >> 12);
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | c >> 18);
            out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}  // namespace toolkit
