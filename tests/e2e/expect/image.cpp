/*
 * Copies, scales, compares and writes out pixel grids for the tests. A mismatch can be reported in
 * two ways: DescribeDifference checks the sizes and lists sample pixels as text, while Compare
 * gathers a count and a bounding box that Describe puts into words later. The images passed in are
 * left unchanged.
 */
#include "tests/e2e/expect/image.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace e2e {

std::string Hex(std::uint32_t rgb) {
    // Seven characters and the closing zero fill the buffer exactly; the mask holds the number to
    // six digits, so nothing is cut off.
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
    // Sizes come first because the loops below index both images with the same coordinates.
    if (actual.width != expected.width || actual.height != expected.height)
        return "size " + std::to_string(actual.width) + "x" + std::to_string(actual.height) +
               ", expected " + std::to_string(expected.width) + "x" +
               std::to_string(expected.height);
    std::string shown;
    int differing = 0;
    for (int y = 0; y < actual.height; ++y)
        for (int x = 0; x < actual.width; ++x) {
            if (actual.at(x, y) == expected.at(x, y)) continue;
            // Counting goes on after the fifth difference so that the total is right; only the
            // text stops growing.
            if (++differing <= 5)
                shown += " (" + std::to_string(x) + "," + std::to_string(y) + ") is " +
                         Hex(actual.at(x, y)) + ", expected " + Hex(expected.at(x, y)) + ";";
        }
    if (differing == 0) return {};
    return std::to_string(differing) + " pixels differ:" + shown;
}

Difference Compare(const Image& actual, const Image& expected) {
    Difference difference;
    // The box starts inside out, so the first differing pixel sets all four edges: one at (4,2)
    // gives left = right = 4 and a width of 4 - 4 + 1 = 1.
    int left = actual.width, top = actual.height, right = -1, bottom = -1;
    for (int y = 0; y < actual.height; ++y)
        for (int x = 0; x < actual.width; ++x) {
            if (actual.at(x, y) == expected.at(x, y)) continue;
            ++difference.pixels;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    // Without a difference the edges are still inside out, so the box keeps its zeros.
    if (difference.pixels > 0) difference.box = {left, top, right - left + 1, bottom - top + 1};
    return difference;
}

std::string Describe(const Difference& difference) {
    const Rect& box = difference.box;
    return std::to_string(difference.pixels) + " pixels differ, within " +
           std::to_string(box.width) + "x" + std::to_string(box.height) + " at (" +
           std::to_string(box.x) + "," + std::to_string(box.y) + ")";
}

Image Scaled(const Image& image, int factor) {
    Image scaled(image.width * factor, image.height * factor);
    // Integer division repeats the source pixels: with factor 3, columns 0 to 2 read column 0 and
    // 3 to 5 read column 1.
    for (int y = 0; y < scaled.height; ++y)
        for (int x = 0; x < scaled.width; ++x) scaled.at(x, y) = image.at(x / factor, y / factor);
    return scaled;
}

void WritePpm(const Image& image, const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary);
    out << "P6\n" << image.width << " " << image.height << "\n255\n";
    for (const std::uint32_t rgb : image.pixels) {
        // Each cast keeps the low 8 bits, so 0x102030 goes out as 10 20 30, red first as P6
        // requires.
        const char bytes[] = {static_cast<char>(rgb >> 16), static_cast<char>(rgb >> 8),
                              static_cast<char>(rgb)};
        out.write(bytes, sizeof bytes);
    }
}

}  // namespace e2e
