// A small face built into the program for the error report alone, so that
// the report shows its text even where no installed font can be drawn: the
// printable ASCII characters, 5 by 9 pixels in a cell of 6 by 12, any other
// character as '?'.
#pragma once

#include <string_view>

#include "dissolve/widgets/ink.h"

namespace widgets {

// `text` as a line of the built-in face, each pixel `scale` pixels square.
Ink BuiltinFontInk(std::u32string_view text, int scale);

}  // namespace widgets
