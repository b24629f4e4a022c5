#include "dissolve/text/fontconfig_library.h"

#include <dlfcn.h>

#include <string>

#include "dissolve/runtime_error.h"

namespace text {

namespace {

// The soname of fontconfig's stable interface, as the linker would record it.
constexpr const char* kSoname = "libfontconfig.so.1";

template <typename Function>
void Resolve(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (!function)
        throw RuntimeError(std::string("Fontconfig (") + kSoname + ") has no function " + name +
                           ".");
}

}  // namespace

FontconfigLibrary LoadFontconfig() {
    void* library = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        throw RuntimeError(std::string("Fontconfig could not be loaded: ") + (why ? why : kSoname) +
                           ".");
    }
    FontconfigLibrary fc{};
    Resolve(library, "FcInitLoadConfigAndFonts", fc.init_load_config_and_fonts);
    Resolve(library, "FcConfigDestroy", fc.config_destroy);
    Resolve(library, "FcConfigSubstitute", fc.config_substitute);
    Resolve(library, "FcDefaultSubstitute", fc.default_substitute);
    Resolve(library, "FcPatternCreate", fc.pattern_create);
    Resolve(library, "FcPatternDestroy", fc.pattern_destroy);
    Resolve(library, "FcPatternAddString", fc.pattern_add_string);
    Resolve(library, "FcPatternAddBool", fc.pattern_add_bool);
    Resolve(library, "FcPatternAddInteger", fc.pattern_add_integer);
    Resolve(library, "FcPatternGetString", fc.pattern_get_string);
    Resolve(library, "FcPatternGetBool", fc.pattern_get_bool);
    Resolve(library, "FcPatternGetInteger", fc.pattern_get_integer);
    Resolve(library, "FcObjectSetBuild", fc.object_set_build);
    Resolve(library, "FcObjectSetDestroy", fc.object_set_destroy);
    Resolve(library, "FcFontList", fc.font_list);
    Resolve(library, "FcFontSetDestroy", fc.font_set_destroy);
    Resolve(library, "FcFontMatch", fc.font_match);
    return fc;
}

}  // namespace text
