#include "tests/e2e/expect/image.h"

#include <cstdio>

namespace e2e {

std::string Hex(std::uint32_t rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", rgb & 0xFFFFFFu);
    return text;
}

Image Crop(const Image& image, const Rect& area) {
    Image part(area.width, area.height);
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x) part.at(x, y) = image.at(area.x + x, area.y + y);
    return part;
}

std::string DescribeDifference(const Image& actual, const Image& expected) {
    if (actual.width != expected.width || actual.height != expected.height)
        return "size " + std::to_string(actual.width) + "x" + std::to_string(actual.height) +
               ", expected " + std::to_string(expected.width) + "x" +
               std::to_string(expected.height);
    std::string shown;
    int differing = 0;
    for (int y = 0; y < actual.height; ++y)
        for (int x = 0; x < actual.width; ++x) {
            if (actual.at(x, y) == expected.at(x, y)) continue;
            if (++differing <= 5)
                shown += " (" + std::to_string(x) + "," + std::to_string(y) + ") is " +
                         Hex(actual.at(x, y)) + ", expected " + Hex(expected.at(x, y)) + ";";
        }
    if (differing == 0) return {};
    return std::to_string(differing) + " pixels differ:" + shown;
}

}  // namespace e2e
