#include "dissolve/sdl/sdl_platform.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "dissolve/runtime_error.h"
#include "dissolve/sdl/sdl_window.h"
#include "dissolve/sdl/startup_environment.h"

namespace toolkit::sdl {

namespace {

constexpr const char* kErrorCaption = "Run-time error";

// Only drivers of a desktop count as a display. SDL falls back on others
// when it finds none: some draw nowhere (offscreen, dummy), and KMSDRM would
// take the console over from its framebuffer.
bool IsDesktopDriver(const char* driver) {
    for (const char* desktop : {"x11", "wayland", "windows", "cocoa"}) {
        if (std::strcmp(driver, desktop) == 0) return true;
    }
    return false;
}

void SetHints() {
    // Drawn in software onto the window surface: the accelerated framebuffer
    // costs start-up time and memory for nothing.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // A notice has no reason to keep the screen saver away, and asking the
    // desktop to hold it off costs a round trip at start.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // The click that focuses the window still counts as a click.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Signals keep their usual effect; a quit request is no way to end.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
}

}  // namespace

SdlPlatform::SdlPlatform() {
    SetHints();
    // No other thread runs while SDL starts: the environment is changed for
    // it, and its keyboard set-up switches the process's locale for a moment.
    int started = 0;
    {
        const StartupEnvironment environment;
        started = SDL_Init(SDL_INIT_VIDEO);
    }
    if (started != 0) throw RuntimeError("no display");
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || !IsDesktopDriver(driver)) {
        SDL_Quit();
        throw RuntimeError("no display");
    }
    if (TTF_Init() != 0) {
        const std::string reason = TTF_GetError();
        SDL_Quit();
        throw RuntimeError("fonts: SDL_ttf could not start: " + reason);
    }
    SDL_StopTextInput();
    // After SDL, so that a run without a display loads no fonts.
    text_.emplace(std::make_unique<FontLookup>());
}

// The platform lives until the program ends, and SDL is not shut down: the
// display connections close with the process. Shutting down would close
// SDL's second X connection, which may still hold the error of a wake-up it
// sent to the window just destroyed; Xlib would then report that error and
// end a program that had answered cleanly with status 1.
SdlPlatform::~SdlPlatform() {
    text_.reset();
}

std::unique_ptr<Window> SdlPlatform::create_window(const WindowProperties& properties) {
    return std::make_unique<SdlWindow>(properties, *text_);
}

int SdlPlatform::run(Window& window) {
    auto* own = dynamic_cast<SdlWindow*>(&window);
    if (!own) throw RuntimeError("window: it was not made by this platform");
    return own->run();
}

void SdlPlatform::report_error(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    std::fflush(stderr);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, kErrorCaption, message.c_str(), nullptr);
}

}  // namespace toolkit::sdl

std::unique_ptr<toolkit::Platform> toolkit::CreatePlatform() {
    return std::make_unique<sdl::SdlPlatform>();
}
