#include "dissolve/sdl/startup_environment.h"

#include <cstdlib>
#include <filesystem>

namespace toolkit::sdl {

namespace {

constexpr const char* kSessionBus = "DBUS_SESSION_BUS_ADDRESS";

// Where D-Bus looks for the session bus when no address is given.
bool HasSessionBus() {
    if (std::getenv(kSessionBus)) return true;
    const char* runtime_dir = std::getenv("XDG_RUNTIME_DIR");
    std::error_code error;
    return runtime_dir && std::filesystem::exists(std::filesystem::path(runtime_dir) / "bus", error);
}

}  // namespace

StartupEnvironment::StartupEnvironment() {
    set("LC_ALL", "C");
    if (!HasSessionBus()) set(kSessionBus, "unix:path=/dev/null");
}

StartupEnvironment::~StartupEnvironment() {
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
    saved_.push_back({name, before ? std::optional<std::string>(before) : std::nullopt});
    setenv(name, value, 1);
}

}  // namespace toolkit::sdl
