// The classic 3D frames, drawn just inside a rectangle.
//
// An edge is two one-pixel rings. Each ring colours its top and left lines
// with one colour and its bottom and right lines with another; the bottom-
// right colour takes the top-right and bottom-left corners.
#pragma once

#include <cstdint>

#include "dissolve/widgets/paint.h"

namespace widgets {

// Top and left in `top_left`, bottom and right in `bottom_right`, `width`
// pixels thick: the one-pixel ring scaled whole, so that its corners are
// `width` x `width` squares of one colour, as in the window drawn at 96 dpi
// and scaled.
void DrawRing(PixelView view, Rect r, std::uint32_t top_left, std::uint32_t bottom_right,
              int width = 1);

// Every frame below takes `scale`, the device pixels of one logical pixel:
// its lines are that many pixels thick.

// The 2-pixel border of a picture area: shadow over black at the top and
// left, highlight over button face at the bottom and right.
inline constexpr int kSunkenBorderWidth = 2;
void DrawSunkenBorder(PixelView view, Rect r, int scale = 1);

struct ButtonLook {
    bool pressed;
    bool focused;
};

// A push button without its caption: button face, and a raised edge
// (highlight and shadow inside a white and black ring). The focused button
// gets a black outline around its edge; a pressed one is drawn flat, black
// outline over a shadow ring. The dotted focus rectangle is drawn apart.
void DrawPushButton(PixelView view, Rect r, ButtonLook look, int scale = 1);

// Where a button's focus rectangle goes, and how far its caption moves while
// it is pressed.
Rect FocusRectOf(Rect button, int scale = 1);
inline constexpr int kPressedCaptionShift = 1;

// Every other pixel (scale x scale block) of the outline of `r`, starting at
// its top-left corner.
void DrawFocusRect(PixelView view, Rect r, int scale = 1);

}  // namespace widgets
