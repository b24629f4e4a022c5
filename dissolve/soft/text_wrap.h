// Breaks a message into lines no wider than a limit, for the error box.
// Lines break at blanks (which are dropped there) and at line ends; a
// quoted text counts as one word, blanks and all, since it is a path whose
// folder names may hold blanks. A word too wide for a line, such as a long
// path, breaks after one of its '/' or '\' separators, else after a blank
// of its own, and one with neither that fits breaks between characters.
#pragma once

#include <functional>
#include <string>

#include <vector>

namespace toolkit {

// `width_of` measures a piece of text in pixels.
std::vector<std::u32string> WrapText(const std::u32string& text, int max_width,
                                     const std::function<int(const std::u32string&)>& width_of);

}  // namespace toolkit
