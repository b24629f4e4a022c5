// fontconfig, loaded when a lookup first needs it rather than linked: the
// designed face is found without it, and a start that maps neither
// fontconfig nor its XML parser is faster. The package depends on it all
// the same, for the stand-ins.
#pragma once

#include <fontconfig/fontconfig.h>

namespace text {

// The fontconfig functions the lookup calls, each as the library declares it.
struct FontconfigLibrary {
    decltype(&FcInitLoadConfigAndFonts) init_load_config_and_fonts;
    decltype(&FcConfigDestroy) config_destroy;
    decltype(&FcConfigSubstitute) config_substitute;
    decltype(&FcDefaultSubstitute) default_substitute;
    decltype(&FcPatternCreate) pattern_create;
    decltype(&FcPatternDestroy) pattern_destroy;
    decltype(&FcPatternAddString) pattern_add_string;
    decltype(&FcPatternAddBool) pattern_add_bool;
    decltype(&FcPatternAddInteger) pattern_add_integer;
    decltype(&FcPatternGetString) pattern_get_string;
    decltype(&FcPatternGetBool) pattern_get_bool;
    decltype(&FcPatternGetInteger) pattern_get_integer;
    decltype(&FcObjectSetBuild) object_set_build;
    decltype(&FcObjectSetDestroy) object_set_destroy;
    decltype(&FcFontList) font_list;
    decltype(&FcFontSetDestroy) font_set_destroy;
    decltype(&FcFontMatch) font_match;
};

// Loads the library, which then stays loaded for the rest of the run (its
// caches outlive the objects it hands out). Throws RuntimeError when it is
// not installed or lacks one of the functions.
FontconfigLibrary LoadFontconfig();

}  // namespace text
