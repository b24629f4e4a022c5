/*
 * Paints the face, the caption and the focus rectangle in that order, each over the last, from the
 * pressed flag and the focus passed in.
 */
#include "dissolve/soft/soft_push_button.h"

#include "dissolve/widgets/bevel.h"
#include "dissolve/widgets/colors.h"

namespace toolkit {

void SoftPushButton::draw(raster::PixelView screen, bool focused) {
    widgets::DrawPushButton(screen, bounds(), {pressed_, focused}, scale_);
    // Scaled like the face, so the caption keeps in step with it.
    const int shift = pressed_ ? widgets::kPressedCaptionShift * scale_ : 0;
    widgets::DrawInkCentred(screen, widgets::Inset(bounds(), 2 * scale_), caption_,
                            widgets::kButtonText, shift, shift, scale_);
    if (focused) widgets::DrawFocusRect(screen, widgets::FocusRectOf(bounds(), scale_), scale_);
}

}  // namespace toolkit
