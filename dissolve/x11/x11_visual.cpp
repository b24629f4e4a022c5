#include "dissolve/x11/x11_visual.h"

#include <X11/Xutil.h>

#include <bit>
#include <string>

#include "dissolve/runtime_error.h"

namespace toolkit::x11 {

namespace {

const char* ClassName(int visual_class) {
    switch (visual_class) {
        case StaticGray:
            return "StaticGray";
        case GrayScale:
            return "GrayScale";
        case StaticColor:
            return "StaticColor";
        case PseudoColor:
            return "PseudoColor";
        case TrueColor:
            return "TrueColor";
        default:
            return "DirectColor";
    }
}

// `channel` (0..255) placed under `mask`, its top bits kept.
unsigned long Place(std::uint32_t channel, unsigned long mask) {
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    return ((channel >> (8 - std::min(bits, 8))) << shift) & mask;
}

}  // namespace

unsigned long PixelUnderMasks(std::uint32_t rgb, unsigned long red_mask, unsigned long green_mask,
                              unsigned long blue_mask) {
    return Place(rgb >> 16 & 0xFF, red_mask) | Place(rgb >> 8 & 0xFF, green_mask) |
           Place(rgb & 0xFF, blue_mask);
}

unsigned long X11Visual::pixel(std::uint32_t rgb) const {
    return PixelUnderMasks(rgb, visual->red_mask, visual->green_mask, visual->blue_mask);
}

X11Visual ChooseVisual(::Display* display) {
    const int screen = DefaultScreen(display);
    Visual* standard = DefaultVisual(display, screen);
    if (standard->c_class == TrueColor)
        return {standard, DefaultDepth(display, screen), DefaultColormap(display, screen)};
    XVisualInfo wanted{};
    wanted.screen = screen;
    wanted.c_class = TrueColor;
    int count = 0;
    XVisualInfo* offered =
        XGetVisualInfo(display, VisualScreenMask | VisualClassMask, &wanted, &count);
    const XVisualInfo* deepest = nullptr;
    for (int i = 0; i < count; ++i)
        if (!deepest || offered[i].depth > deepest->depth) deepest = &offered[i];
    if (!deepest) {
        if (offered) XFree(offered);
        throw RuntimeError("The screen of the display \"" + std::string(DisplayString(display)) +
                           "\" offers no TrueColor visual, only " + ClassName(standard->c_class) +
                           " at " + std::to_string(DefaultDepth(display, screen)) +
                           " bits, and the window cannot show its pictures on that.");
    }
    X11Visual chosen{
        deepest->visual, deepest->depth,
        XCreateColormap(display, RootWindow(display, screen), deepest->visual, AllocNone)};
    XFree(offered);
    return chosen;
}

}  // namespace toolkit::x11
