/*
 * Fills a table of function pointers from fontconfig, which is opened at run time instead of being
 * linked. One constructor call opens the library, then a run of resolve calls looks up every entry
 * point by its C name. The first step that fails throws, so a caller gets a complete table or
 * none.
 */
#include "dissolve/text/fontconfig_library.h"

#include "dissolve/text/posix/loaded_library.h"

namespace text {

// Nothing is cached here, so each call opens and resolves again. The pointers outlive `library`,
// whose class has no destructor that would close the handle.
FontconfigLibrary LoadFontconfig() {
    // By the soname of fontconfig's stable interface, as the linker would record it.
    const LoadedLibrary library("libfontconfig.so.1", "Fontconfig");
    FontconfigLibrary fc{};
    library.resolve("FcInitLoadConfigAndFonts", fc.init_load_config_and_fonts);
    library.resolve("FcConfigDestroy", fc.config_destroy);
    library.resolve("FcConfigSubstitute", fc.config_substitute);
    library.resolve("FcDefaultSubstitute", fc.default_substitute);
    library.resolve("FcPatternCreate", fc.pattern_create);
    library.resolve("FcPatternDestroy", fc.pattern_destroy);
    library.resolve("FcPatternAddString", fc.pattern_add_string);
    library.resolve("FcPatternAddBool", fc.pattern_add_bool);
    library.resolve("FcPatternAddInteger", fc.pattern_add_integer);
    library.resolve("FcPatternGetString", fc.pattern_get_string);
    library.resolve("FcPatternGetBool", fc.pattern_get_bool);
    library.resolve("FcPatternGetInteger", fc.pattern_get_integer);
    library.resolve("FcObjectSetBuild", fc.object_set_build);
    library.resolve("FcObjectSetDestroy", fc.object_set_destroy);
    library.resolve("FcFontList", fc.font_list);
    library.resolve("FcFontSetDestroy", fc.font_set_destroy);
    library.resolve("FcFontMatch", fc.font_match);
    return fc;
}

}  // namespace text
