/*
 * Opens a shared library and turns a failed load into a RuntimeError carrying the loader's reason.
 */
#include "dissolve/text/posix/loaded_library.h"

namespace text {

LoadedLibrary::LoadedLibrary(const char* soname, const char* what)
    : soname_(soname), what_(what), handle_(dlopen(soname, RTLD_NOW | RTLD_LOCAL)) {
    if (!handle_) {
        // Reading dlerror clears it, so the result is kept; when it is null, the soname fills the
        // message.
        const char* why = dlerror();
        throw RuntimeError(std::string(what) + " could not be loaded: " + (why ? why : soname) +
                           ".");
    }
}

}  // namespace text
