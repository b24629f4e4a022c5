// Renders captions with SDL_ttf into ink masks, without anti-aliasing. Each
// font is looked up and opened once, at its first use.
#pragma once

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
    explicit TextRenderer(std::unique_ptr<FontLookup> lookup) : lookup_(std::move(lookup)) {}

    // Throws RuntimeError when neither the font nor a stand-in is installed,
    // or the file found cannot be opened.
    widgets::Ink render(const Font& font, const std::string& text);

private:
    TTF_Font* open(const Font& font);

    std::unique_ptr<FontLookup> lookup_;
    std::map<std::pair<std::string, int>, FontPtr> fonts_;  // by file and pixel size
};

}  // namespace toolkit::sdl
