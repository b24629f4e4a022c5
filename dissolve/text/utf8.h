// UTF-8 text as the toolkit draws it: bytes that are not valid UTF-8 (a
// stray continuation byte, a cut-off or overlong sequence, a surrogate, a
// value past U+10FFFF) each become U+FFFD, the replacement character, so a
// path of another encoding still shows where its bytes were.
#pragma once

#include <string>
#include <string_view>

namespace toolkit {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace toolkit
