// The strikes of a raster face (a Windows .fon holds one face per strike,
// each of one fixed size) and the one GDI draws a font size with.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>
#include <vector>

namespace text {

struct Strike {
    std::string file;
    long index;         // of the face in the file
    int pixels_per_em;  // the strike's character height, its cell less the internal leading
};

// The strikes of `family` in `file` that FreeType opens and sizes, in the
// file's order; none when the file is missing, is not a raster font or
// holds another family.
std::vector<Strike> StrikesOf(FT_Library library, const std::string& file,
                              const std::string& family);

// The strike GDI takes for a character height of `pixels`: the largest
// that is no taller, else the smallest. `strikes` must not be empty.
const Strike& ChooseStrike(const std::vector<Strike>& strikes, int pixels);

}  // namespace text
