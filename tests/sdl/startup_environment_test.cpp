/*
 * Checks that a StartupEnvironment changes two environment variables while it lives and restores
 * them when it ends, leaving LANG alone. Each case sets the variables, looks inside the object's
 * scope, then looks again after it. The values found at the start are put back at the end.
 */
#include "dissolve/sdl/startup_environment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

using toolkit::sdl::StartupEnvironment;

// Keeps an unset variable (nullopt) apart from one set to the empty string, and copies the text
// because a later setenv may invalidate getenv's pointer.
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

}  // namespace

TEST(StartupEnvironment, SetsTheCLocaleAndNoBusThenPutsBothBack) {
    struct Case {
        std::optional<std::string> lc_all;
        std::optional<std::string> bus;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt},
        {"de_DE.UTF-8", "unix:path=/run/user/1000/bus"},
        {"", std::nullopt},
        {std::nullopt, ""},
    };
    const auto lc_all = Get("LC_ALL"), bus = Get("DBUS_SESSION_BUS_ADDRESS"), lang = Get("LANG");
    setenv("LANG", "fr_FR.UTF-8", 1);
    for (const Case& c : cases) {
        const std::string what = c.lc_all.value_or("(unset)") + " / " + c.bus.value_or("(unset)");
        Put("LC_ALL", c.lc_all);
        Put("DBUS_SESSION_BUS_ADDRESS", c.bus);
        {
            // The inner block ends the object's life, so the checks after it see what its
            // destructor restored.
            const StartupEnvironment environment;
            EXPECT_EQ(Get("LC_ALL"), "C") << what;
            EXPECT_EQ(Get("DBUS_SESSION_BUS_ADDRESS"), "unix:path=/dev/null") << what;
        }
        EXPECT_EQ(Get("LC_ALL"), c.lc_all) << what;
        EXPECT_EQ(Get("DBUS_SESSION_BUS_ADDRESS"), c.bus) << what;
        EXPECT_EQ(Get("LANG"), "fr_FR.UTF-8") << what;
    }
    Put("LC_ALL", lc_all);
    Put("DBUS_SESSION_BUS_ADDRESS", bus);
    Put("LANG", lang);
}
