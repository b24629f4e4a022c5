// Renders captions with SDL_ttf into ink masks, without anti-aliasing. Each
// font is looked up and opened once, at its first use, which waits for the
// font lookup if it is still loading on another thread.
#pragma once

#include <future>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "dissolve/sdl/font_lookup.h"
#include "dissolve/sdl/sdl_handles.h"
#include "dissolve/widgets/ink.h"

namespace toolkit::sdl {

class TextRenderer {
public:
    explicit TextRenderer(std::future<std::unique_ptr<FontLookup>> lookup)
        : lookup_(lookup.share()) {}

    // Throws RuntimeError when the font lookup could not be loaded, or the
    // font or a stand-in cannot be opened.
    widgets::Ink render(const Font& font, const std::string& text);

private:
    TTF_Font* open(const Font& font);

    // Shared, so that a lookup that failed to load fails the same way each time.
    std::shared_future<std::unique_ptr<FontLookup>> lookup_;
    std::map<std::pair<std::string, int>, FontPtr> fonts_;  // by file and pixel size
};

}  // namespace toolkit::sdl
