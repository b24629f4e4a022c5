/*
 * Changes environment variables for the life of an object, noting each earlier value before it is
 * overwritten.
 */
#include "dissolve/sdl/startup_environment.h"

#include <cstdlib>

namespace toolkit::sdl {

StartupEnvironment::StartupEnvironment() {
    set("LC_ALL", "C");
    set("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null");
}

StartupEnvironment::~StartupEnvironment() {
    // Backwards, so that a name set twice would end with its oldest value.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
        if (it->value) {
            setenv(it->name.c_str(), it->value->c_str(), 1);
        } else {
            unsetenv(it->name.c_str());
        }
    }
}

void StartupEnvironment::set(const char* name, const char* value) {
    const char* before = std::getenv(name);
    // Copied into a string, since setenv may invalidate the pointer from getenv.
    saved_.push_back({name, before ? std::optional<std::string>(before) : std::nullopt});
    setenv(name, value, 1);
}

}  // namespace toolkit::sdl
