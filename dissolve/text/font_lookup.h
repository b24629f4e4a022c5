// Finds the face a font names, or its stand-in. A raster face (the designed
// "MS Sans Serif" ships as one) is looked for first in the few files where
// distributions install it, which costs a stat each and no fontconfig load,
// then through fontconfig, which also finds a copy the user installed. A
// face that is missing is stood in for by the first installed of a short
// list of outline families of the same weight: Liberation Sans, then DejaVu
// Sans. fontconfig's configuration is loaded as fontconfig loads itself,
// with every rule of the system's and the user's configuration; the library
// and its configuration are loaded only when they are needed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "dissolve/text/fontconfig_handles.h"
#include "dissolve/text/fontconfig_library.h"
#include "dissolve/text/raster_strikes.h"
#include "dissolve/toolkit/toolkit.h"

namespace text {

// A face the renderer can draw: a raster face by its strikes, or else an
// outline face by its file.
struct FoundFace {
    std::vector<Strike> strikes;  // empty for an outline face
    std::string file;             // of an outline face
    long index = 0;               // of the outline face in its file
};

// Where distributions install the designed face's raster strikes.
std::vector<std::string> DistributionRasterFiles();

class FontLookup {
public:
    // `raster_files` are looked at before fontconfig.
    explicit FontLookup(std::vector<std::string> raster_files = DistributionRasterFiles());

    // Throws RuntimeError naming the families tried when neither the face
    // nor a stand-in is installed where the renderer can draw it.
    FoundFace find(const toolkit::Font& font);

private:
    FcConfig* config();
    std::optional<FoundFace> raster(const std::string& family);
    std::optional<FoundFace> outline(const std::string& family, bool bold);

    std::vector<std::string> raster_files_;
    // Both loaded at their first use; the library before the configuration
    // that its own call frees.
    std::optional<FontconfigLibrary> fontconfig_;
    ConfigHandle config_;
};

// The font's size in pixels at 96 dots per inch.
int PixelSize(const toolkit::Font& font);

}  // namespace text
