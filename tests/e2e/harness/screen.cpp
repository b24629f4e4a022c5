/*
 * Reads screen areas from the X server and turns them into the 0xRRGGBB form of the expectations.
 * capture() takes one picture; wait_until() repeats it under PollUntil until a condition holds,
 * and wait_for() makes that condition equality with an expected image.
 */
#include "tests/e2e/harness/screen.h"

#include <X11/Xutil.h>

#include <bit>
#include <stdexcept>

#include "tests/e2e/harness/poll.h"

namespace e2e {
namespace {

// One colour channel of an X pixel, scaled to 8 bits.
std::uint32_t Channel(unsigned long pixel, unsigned long mask) {
    // An empty mask has no lowest set bit, and the shift below would then be as wide as the type.
    if (mask == 0) return 0;
    const unsigned long value = (pixel & mask) >> std::countr_zero(mask);
    const int bits = std::popcount(mask);
    // Wide channels drop their low bits, so 1023 of 10 bits gives 255; narrow ones are stretched,
    // so 16 of 5 bits gives 16 * 255 / 31 = 131.
    return static_cast<std::uint32_t>(bits >= 8 ? value >> (bits - 8)
                                                : value * 255 / ((1ul << bits) - 1));
}

}  // namespace

Rect Offset(const Rect& inner, const Rect& outer) {
    // For example, an inner area at 18, 10 of a window at 187, 275 lands at 205, 285.
    return {outer.x + inner.x, outer.y + inner.y, inner.width, inner.height};
}

Image ImageOf(XImage& shot, const Visual* visual) {
    // The visual's masks take precedence; the image's own serve when no visual is given.
    const unsigned long red = visual ? visual->red_mask : shot.red_mask;
    const unsigned long green = visual ? visual->green_mask : shot.green_mask;
    const unsigned long blue = visual ? visual->blue_mask : shot.blue_mask;
    Image image(shot.width, shot.height);
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            const unsigned long pixel = XGetPixel(&shot, x, y);
            image.at(x, y) =
                Channel(pixel, red) << 16 | Channel(pixel, green) << 8 | Channel(pixel, blue);
        }
    return image;
}

Image Screen::capture(const Rect& area, std::chrono::steady_clock::time_point* read_at) const {
    XImage* shot = XGetImage(display_, DefaultRootWindow(display_), area.x, area.y,
                             static_cast<unsigned>(area.width), static_cast<unsigned>(area.height),
                             AllPlanes, ZPixmap);
    // The time is taken before the pixels are converted, so that work does not count as delay.
    if (read_at) *read_at = std::chrono::steady_clock::now();
    if (!shot)
        throw std::runtime_error("cannot read the screen at " + std::to_string(area.x) + "," +
                                 std::to_string(area.y));
    Image image = ImageOf(*shot, visual_);
    // ImageOf has copied the pixels, so the X image can go.
    XDestroyImage(shot);
    return image;
}

Screen::Wait Screen::wait_until(const Rect& area, const std::function<bool(const Image&)>& done,
                                std::chrono::milliseconds timeout) const {
    const auto start = std::chrono::steady_clock::now();
    Wait wait{false, {}, {}};
    wait.satisfied = PollUntil(
        [&] {
            // The condition is checked before the deadline, so there is at least one capture;
            // after a timeout `last` holds the picture that failed.
            wait.last = capture(area);
            return done(wait.last);
        },
        timeout);
    wait.waited = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    return wait;
}

Screen::Wait Screen::wait_for(const Rect& area, const Image& expected,
                              std::chrono::milliseconds timeout) const {
    // The match is exact, size included, with no tolerance for colour.
    return wait_until(
        area, [&](const Image& shown) { return shown == expected; }, timeout);
}

}  // namespace e2e
