// A shared library loaded by its soname when it is first needed rather than
// linked, so that a start that does not need it does not map it; it stays
// loaded for the rest of the run.
#pragma once

#include <dlfcn.h>

#include <string>

#include "dissolve/runtime_error.h"

namespace text {

class LoadedLibrary {
public:
    // `what` names the library for the user, as in "Fontconfig". Throws
    // RuntimeError "<what> could not be loaded: <the loader's reason>.".
    LoadedLibrary(const char* soname, const char* what);

    // Sets `function` to the library's function `name`. Throws RuntimeError
    // "<what> (<soname>) has no function <name>.".
    template <typename Function>
    void resolve(const char* name, Function& function) const {
        function = reinterpret_cast<Function>(dlsym(handle_, name));
        if (!function)
            throw RuntimeError(std::string(what_) + " (" + soname_ + ") has no function " + name +
                               ".");
    }

private:
    const char* soname_;
    const char* what_;
    void* handle_;
};

}  // namespace text
