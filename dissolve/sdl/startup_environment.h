// The environment SDL starts up in, kept for as long as an object of this
// class lives and put back as it was when it goes.
//
// SDL opens an X input method in the user's locale although nothing here
// takes text input; in a UTF-8 locale Xlib then reads that locale's whole
// compose table, over 10 ms before the first frame. So the locale is C while
// SDL starts (the program itself never switches its LC_CTYPE from C).
// Nothing here needs D-Bus either (no text input, the screen saver allowed),
// yet SDL connects to the session and system buses, and without a session
// bus D-Bus would even try to start one (autolaunch); an address at which no
// bus listens makes SDL do without at once.
//
// Changing the environment is only safe while no other thread reads it, so
// nothing runs beside SDL's start-up.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace toolkit::sdl {

class StartupEnvironment {
public:
    StartupEnvironment();
    ~StartupEnvironment();
    StartupEnvironment(const StartupEnvironment&) = delete;
    StartupEnvironment& operator=(const StartupEnvironment&) = delete;

private:
    struct Saved {
        std::string name;
        std::optional<std::string> value;  // nothing when it was not set
    };
    void set(const char* name, const char* value);

    std::vector<Saved> saved_;
};

}  // namespace toolkit::sdl
