// The platform of the desktop build: SDL2 with its video subsystem only, and
// SDL_ttf for text. Windows it makes must be gone before it is.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "dissolve/sdl/text_renderer.h"
#include "dissolve/toolkit/toolkit.h"

namespace toolkit::sdl {

class SdlPlatform final : public Platform {
public:
    // Throws RuntimeError("no display") when SDL finds no display to show
    // windows on (it would otherwise draw off the screen without a word).
    SdlPlatform();
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    std::unique_ptr<Window> create_window(const WindowProperties& properties) override;
    int run(Window& window) override;
    void report_error(const std::string& message) override;

private:
    std::optional<TextRenderer> text_;
};

}  // namespace toolkit::sdl
