// An RGB picture as the tests compare it: rows top to bottom, each pixel
// 0xRRGGBB. Screen captures and computed expectations share this form so
// that one comparison and one failure message serve both.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace e2e {

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Rect&) const = default;
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // width * height, row-major from the top

    Image() = default;
    Image(int w, int h, std::uint32_t fill = 0)
        : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}

    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    std::uint32_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    bool operator==(const Image&) const = default;
};

// The part of `image` inside `area` (which must lie within it).
Image Crop(const Image& image, const Rect& area);

// Empty when equal; otherwise says how many pixels differ and shows the first
// few, for a failure message a person can act on.
std::string DescribeDifference(const Image& actual, const Image& expected);

std::string Hex(std::uint32_t rgb);

// Where two images of one size differ: how many pixels, and the smallest
// rectangle that holds them all (empty when none differ).
struct Difference {
    int pixels = 0;
    Rect box;
};
Difference Compare(const Image& actual, const Image& expected);
std::string Describe(const Difference& difference);

// Each pixel as a `factor` x `factor` block: a window scaled whole.
Image Scaled(const Image& image, int factor);

// A binary PPM (P6), which every image viewer opens, for a failure to show.
void WritePpm(const Image& image, const std::filesystem::path& file);

}  // namespace e2e
