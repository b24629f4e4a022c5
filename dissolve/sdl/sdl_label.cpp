/*
 * Paints a label in order: background, optional frame, then caption.
 */
#include "dissolve/sdl/sdl_label.h"

#include "dissolve/widgets/colors.h"

namespace toolkit::sdl {

void SdlLabel::draw(raster::PixelView form) const {
    widgets::FillRect(form, bounds_, widgets::kButtonFace);
    if (border_) widgets::FrameRect(form, bounds_, widgets::kWindowFrame);
    // With a border, the caption's area shrinks by the line's one pixel.
    widgets::DrawInkCentred(form, widgets::Inset(bounds_, border_ ? 1 : 0), caption_,
                            widgets::kButtonText);
}

}  // namespace toolkit::sdl
