// A small pixel buffer for drawing tests, read back as rows of letters:
// '.' the untouched background, K black, S shadow, F button face,
// W highlight, other colours by the legend passed in, '?' for anything else.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "dissolve/raster/raster_surface.h"

class PixelCanvas {
public:
    static constexpr std::uint32_t kBackground = 0x123456;

    PixelCanvas(int width, int height)
        : width_(width), height_(height), pixels_(width * height, kBackground) {}

    raster::PixelView view() { return {pixels_.data(), width_, height_, width_}; }

    std::vector<std::string> rows(const std::map<std::uint32_t, char>& legend = {}) const {
        std::map<std::uint32_t, char> letters = {
            {kBackground, '.'}, {0x000000, 'K'}, {0x808080, 'S'}, {0xC0C0C0, 'F'}, {0xFFFFFF, 'W'}};
        letters.insert(legend.begin(), legend.end());
        std::vector<std::string> out;
        for (int y = 0; y < height_; ++y) {
            std::string row;
            for (int x = 0; x < width_; ++x) {
                const auto it = letters.find(pixels_[y * width_ + x]);
                row += it == letters.end() ? '?' : it->second;
            }
            out.push_back(row);
        }
        return out;
    }

private:
    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
};
