/*
 * Paints a push button straight onto the window's image, the caption moving with the pressed bevel
 * and the focus rectangle going on last, over both.
 */
#include "dissolve/sdl/sdl_push_button.h"

#include "dissolve/widgets/bevel.h"
#include "dissolve/widgets/colors.h"

namespace toolkit::sdl {

void SdlPushButton::draw(raster::PixelView screen, bool focused) {
    widgets::DrawPushButton(screen, bounds(), {pressed_, focused});
    const int shift = pressed_ ? widgets::kPressedCaptionShift : 0;
    widgets::DrawInkCentred(screen, widgets::Inset(bounds(), 2), caption_, widgets::kButtonText,
                            shift, shift);
    if (focused) widgets::DrawFocusRect(screen, widgets::FocusRectOf(bounds()));
}

}  // namespace toolkit::sdl
