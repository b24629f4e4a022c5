// Feeds arbitrary bytes to the raster font reader: every resource it finds
// must lie within the file, and every glyph of a strike it accepts must be
// a mask of the size it claims, as tall as the strike's cell.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "dissolve/text/fnt_font.h"
#include "dissolve/text/fon_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    for (const std::string_view resource : text::FontResources(file)) {
        if (resource.data() < file.data() || resource.data() + resource.size() > file.data() + size)
            __builtin_trap();
        const auto font = text::FntFont::Read(resource);
        for (int byte = 0; font && byte < 256; ++byte) {
            const text::Glyph glyph = font->glyph(static_cast<unsigned char>(byte));
            const widgets::Ink& ink = glyph.ink;
            if (ink.mask.size() != static_cast<std::size_t>(ink.width) * ink.height)
                __builtin_trap();
            if (!ink.mask.empty() && ink.height != font->pixel_height()) __builtin_trap();
        }
    }
    return 0;
}
