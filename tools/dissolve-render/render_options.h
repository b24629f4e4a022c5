// The command line of dissolve-render.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct RenderOptions {
    std::string from;         // the shown picture, a BMP file
    std::string to;           // the target picture, a BMP file
    std::string order;        // a pixel order list
    std::optional<int> step;  // one frame, 0 to 25; none for all 26
    std::string out;          // the PNG (or .bmp) file, or the folder for all frames
};

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* kRenderUsage =
    "usage: dissolve-render --from A.bmp --to B.bmp --order PixelLst.TXT"
    " (--step N --out frame.png|frame.bmp | --all --out DIR)";

// Throws UsageError naming what is wrong.
RenderOptions ParseRenderOptions(const std::vector<std::string>& arguments);
