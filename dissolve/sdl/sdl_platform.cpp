#include "dissolve/sdl/sdl_platform.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstring>

#include "dissolve/runtime_error.h"
#include "dissolve/sdl/sdl_window.h"

namespace toolkit::sdl {

namespace {

constexpr const char* kErrorCaption = "Run-time error";

// Drivers SDL falls back on that show nothing on a screen.
bool ShowsOnScreen(const char* driver) {
    for (const char* hidden : {"offscreen", "dummy", "evdev"}) {
        if (std::strcmp(driver, hidden) == 0) return false;
    }
    return true;
}

}  // namespace

SdlPlatform::SdlPlatform() {
    // Drawn in software onto the window surface: the accelerated framebuffer
    // costs start-up time and memory for nothing.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The click that focuses the window still counts as a click.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Signals keep their usual effect; a quit request is no way to end.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) throw RuntimeError("no display");
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || !ShowsOnScreen(driver)) {
        SDL_Quit();
        throw RuntimeError("no display");
    }
    if (TTF_Init() != 0) {
        const std::string reason = TTF_GetError();
        SDL_Quit();
        throw RuntimeError("fonts: SDL_ttf could not start: " + reason);
    }
    SDL_StopTextInput();
    text_.emplace();
}

// The platform lives until the program ends, and SDL is not shut down: the
// display connections close with the process. Shutting down would close
// SDL's second X connection, which may still hold the error of a wake-up it
// sent to the window just destroyed; Xlib would then report that error and
// end a program that had answered cleanly with status 1.
SdlPlatform::~SdlPlatform() { text_.reset(); }

std::unique_ptr<Window> SdlPlatform::create_window(const WindowSpec& spec) {
    return std::make_unique<SdlWindow>(spec, *text_);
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

std::unique_ptr<toolkit::Platform> toolkit::CreatePlatform() { return std::make_unique<sdl::SdlPlatform>(); }
