/*
 * Turns text into ink masks: render() gets the font from open(), which keeps it in fonts_ for
 * later calls, has SDL_ttf draw the glyphs, and copies them pixel by pixel.
 */
#include "dissolve/sdl/text_renderer.h"

#include "dissolve/runtime_error.h"

namespace toolkit::sdl {

TTF_Font* TextRenderer::open(const Font& font) {
    const std::pair<std::string, int> key(lookup_->find(font), PixelSize(font));
    // Adds an empty slot for a new key; if opening fails it stays empty, and the next call tries
    // again.
    FontPtr& slot = fonts_[key];
    if (!slot) {
        slot.reset(TTF_OpenFont(key.first.c_str(), key.second));
        if (!slot)
            throw RuntimeError("font file " + key.first +
                               ": SDL_ttf could not open it: " + TTF_GetError());
    }
    return slot.get();
}

widgets::Ink TextRenderer::render(const Font& font, const std::string& text) {
    // Comes before the test for empty text, so a missing font is reported even then.
    TTF_Font* ttf = open(font);
    if (text.empty()) return {};
    // A solid rendering is 8-bit: index 0 is the background, others are ink.
    SurfacePtr glyphs(TTF_RenderUTF8_Solid(ttf, text.c_str(), SDL_Color{0, 0, 0, 255}));
    if (!glyphs)
        throw RuntimeError("text \"" + text + "\": SDL_ttf could not render it: " + TTF_GetError());
    widgets::Ink ink{glyphs->w, glyphs->h, {}};
    ink.mask.resize(static_cast<std::size_t>(ink.width) * ink.height);
    SDL_LockSurface(glyphs.get());
    for (int y = 0; y < ink.height; ++y) {
        // Rows lie `pitch` bytes apart, which can exceed the width: at pitch 8, row 2 starts at
        // byte 16.
        const auto* row = static_cast<const std::uint8_t*>(glyphs->pixels) + y * glyphs->pitch;
        for (int x = 0; x < ink.width; ++x)
            ink.mask[static_cast<std::size_t>(y) * ink.width + x] = row[x] != 0;
    }
    SDL_UnlockSurface(glyphs.get());
    return ink;
}

}  // namespace toolkit::sdl
