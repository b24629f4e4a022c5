// FreeType, loaded when the first outline stand-in is drawn rather than
// linked: the designed raster face is read without it, and a start that
// maps neither FreeType nor the compression libraries it links is faster.
// The package depends on it all the same, for the stand-ins.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SIZES_H

namespace text {

// The FreeType functions the stand-ins call, each as the library declares it.
struct FreetypeLibrary {
    decltype(&FT_Init_FreeType) init_freetype;
    decltype(&FT_Done_FreeType) done_freetype;
    decltype(&FT_New_Face) new_face;
    decltype(&FT_Done_Face) done_face;
    decltype(&FT_New_Size) new_size;
    decltype(&FT_Done_Size) done_size;
    decltype(&FT_Activate_Size) activate_size;
    decltype(&FT_Set_Pixel_Sizes) set_pixel_sizes;
    decltype(&FT_Get_Char_Index) get_char_index;
    decltype(&FT_Load_Glyph) load_glyph;
    decltype(&FT_Outline_EmboldenXY) outline_embolden_xy;
    decltype(&FT_Render_Glyph) render_glyph;
};

// The library, loaded at the first call. Throws RuntimeError when it is not
// installed or lacks one of the functions; a later call tries again.
const FreetypeLibrary& Freetype();

}  // namespace text
