// The strikes of a raster face (a Windows .fon holds one face per strike,
// each of one fixed size) and the one GDI draws a font size with.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dissolve/text/fnt_font.h"

namespace text {

struct Strike {
    std::string file;
    long index;         // of the strike among the file's fonts
    int pixels_per_em;  // the strike's character height, its cell less the internal leading
    std::shared_ptr<const FntFont> font;
};

// The strikes of `family` in `file`, in the file's order; none when the
// file is missing, cannot be read, is not a raster font or holds another
// family.
std::vector<Strike> StrikesOf(const std::string& file, const std::string& family);

// The strike GDI takes for a character height of `pixels`: the largest
// that is no taller, else the smallest. `strikes` must not be empty.
const Strike& ChooseStrike(const std::vector<Strike>& strikes, int pixels);

}  // namespace text
