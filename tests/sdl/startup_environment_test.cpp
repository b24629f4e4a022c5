#include "dissolve/sdl/startup_environment.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

using toolkit::sdl::StartupEnvironment;

std::optional<std::string> Get(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

void Put(const char* name, const std::optional<std::string>& value) {
    if (value) {
        setenv(name, value->c_str(), 1);
    } else {
        unsetenv(name);
    }
}

// A runtime folder that holds a session bus socket's name, or none.
class RuntimeDir {
public:
    explicit RuntimeDir(bool with_bus)
        : path_(std::filesystem::temp_directory_path() / ("startup_environment_" + std::to_string(getpid()))) {
        std::filesystem::create_directories(path_);
        if (with_bus) std::ofstream(path_ / "bus") << "";
    }
    ~RuntimeDir() { std::filesystem::remove_all(path_); }
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

}  // namespace

TEST(StartupEnvironment, SetsTheCLocaleAndNamesAMissingBusThenPutsAllBack) {
    struct Case {
        const char* what;
        std::optional<std::string> lc_all;
        std::optional<std::string> bus;
        bool runtime_bus;
        std::optional<std::string> bus_while_starting;
    };
    const std::string given_bus = "unix:path=/run/user/1000/bus";
    const Case cases[] = {
        {"nothing set, no bus anywhere", std::nullopt, std::nullopt, false, "unix:path=/dev/null"},
        {"a locale and a bus address given", "de_DE.UTF-8", given_bus, false, given_bus},
        {"the bus found in the runtime folder", "ja_JP.UTF-8", std::nullopt, true, std::nullopt},
        {"an empty locale", "", std::nullopt, false, "unix:path=/dev/null"},
    };
    const auto lc_all = Get("LC_ALL"), bus = Get("DBUS_SESSION_BUS_ADDRESS"), runtime = Get("XDG_RUNTIME_DIR");
    for (const Case& c : cases) {
        const RuntimeDir runtime_dir(c.runtime_bus);
        Put("LC_ALL", c.lc_all);
        Put("DBUS_SESSION_BUS_ADDRESS", c.bus);
        setenv("XDG_RUNTIME_DIR", runtime_dir.path().c_str(), 1);
        {
            const StartupEnvironment environment;
            EXPECT_EQ(Get("LC_ALL"), "C") << c.what;
            EXPECT_EQ(Get("DBUS_SESSION_BUS_ADDRESS"), c.bus_while_starting) << c.what;
        }
        EXPECT_EQ(Get("LC_ALL"), c.lc_all) << c.what;
        EXPECT_EQ(Get("DBUS_SESSION_BUS_ADDRESS"), c.bus) << c.what;
        EXPECT_EQ(Get("XDG_RUNTIME_DIR"), runtime_dir.path()) << c.what;
    }
    Put("LC_ALL", lc_all);
    Put("DBUS_SESSION_BUS_ADDRESS", bus);
    Put("XDG_RUNTIME_DIR", runtime);
}
