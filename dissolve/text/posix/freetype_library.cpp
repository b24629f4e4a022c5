/*
 * Loads FreeType at run time and shares one table of its functions with the rest of the program.
 * The first call to the accessor opens the library and resolves each name; later calls return the
 * same table.
 */
#include "dissolve/text/freetype_library.h"

#include "dissolve/text/posix/loaded_library.h"

namespace text {

namespace {

FreetypeLibrary LoadFreetype() {
    // By the soname of FreeType 2's stable interface, as the linker would record it.
    const LoadedLibrary library("libfreetype.so.6", "FreeType");
    FreetypeLibrary ft{};
    library.resolve("FT_Init_FreeType", ft.init_freetype);
    library.resolve("FT_Done_FreeType", ft.done_freetype);
    library.resolve("FT_New_Face", ft.new_face);
    library.resolve("FT_Done_Face", ft.done_face);
    library.resolve("FT_New_Size", ft.new_size);
    library.resolve("FT_Done_Size", ft.done_size);
    library.resolve("FT_Activate_Size", ft.activate_size);
    library.resolve("FT_Set_Pixel_Sizes", ft.set_pixel_sizes);
    library.resolve("FT_Get_Char_Index", ft.get_char_index);
    library.resolve("FT_Load_Glyph", ft.load_glyph);
    library.resolve("FT_Outline_EmboldenXY", ft.outline_embolden_xy);
    library.resolve("FT_Render_Glyph", ft.render_glyph);
    return ft;
}

}  // namespace

const FreetypeLibrary& Freetype() {
    // A local static is initialised once even when threads arrive together. If loading throws, it
    // stays uninitialised and the next call tries again.
    static const FreetypeLibrary loaded = LoadFreetype();
    return loaded;
}

}  // namespace text
