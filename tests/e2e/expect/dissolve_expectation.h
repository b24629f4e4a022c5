// What the dissolve window must show, computed from the pictures and the
// pixel order alone: the tests compare the screen against these.
//
// The window is 5520 x 2580 twips at 2805, 4125 (15 twips to a pixel); the
// visible picture area sits at 240, 120 twips with a 2-pixel sunken border,
// so its inner area starts 18, 10 pixels into the window and is 333 x 117.
// At step n the first StepPixelCount(n) numbers of the order are dissolved;
// number p is the pixel at column 7 - (p-1) % 8, row 7 - (p-1) / 8 (from the
// top) of every 8 x 8 tile, tiles anchored at the inner area's top-left.
// A dissolved pixel takes the target picture's pixel at the same place, or
// button-face grey where the target picture does not reach.
#pragma once

#include <array>
#include <filesystem>
#include <string_view>
#include <vector>

#include "tests/e2e/expect/image.h"

namespace e2e {

inline constexpr Rect kWindowRect{187, 275, 368, 172};
inline constexpr Rect kPictureInner{18, 10, 333, 117};  // relative to the window
inline constexpr std::uint32_t kButtonFace = 0xC0C0C0;
inline constexpr int kLastStep = 25;

using PixelOrderList = std::array<int, 64>;

// Pixels dissolved at a step: step * (64 / 25) in single precision, rounded
// half to even.
int StepPixelCount(int step);

// Reads an order file the way the programs do: fields end at a comma or a
// line end (CR LF, LF or CR), blanks before a field are skipped, a field
// counts by the decimal number its first 5 characters begin with (none gives
// 0), rounded half to even. Throws when there are fewer than 64 fields or a
// value leaves the 16-bit range, as the programs then fail to start.
PixelOrderList ParsePixelOrder(std::string_view text);
PixelOrderList ReadPixelOrder(const std::filesystem::path& file);

Image ExpectedPictureArea(const Image& initial, const Image& target, const PixelOrderList& order,
                          int step);

// The picture area at every step, 0 to 25.
struct ExpectedSteps {
    ExpectedSteps(const Image& initial, const Image& target, const PixelOrderList& order);
    // The lowest step from `from` on whose picture `shown` is exactly, or -1
    // for none (a frame caught half drawn, or a wrong one).
    int match(const Image& shown, int from = 0) const;
    const Image& operator[](int step) const { return steps[static_cast<std::size_t>(step)]; }

    std::vector<Image> steps;
};

}  // namespace e2e
