/*
 * Paints the label in layers, background, border and then caption, so drawing it again covers the
 * earlier text.
 */
#include "dissolve/soft/soft_label.h"

#include "dissolve/widgets/bevel.h"
#include "dissolve/widgets/colors.h"

namespace toolkit {

void SoftLabel::draw(raster::PixelView form) const {
    widgets::FillRect(form, bounds_, widgets::kButtonFace);
    // Without a border the inset is 0 and the caption has the whole bounds.
    const int line = border_ ? scale_ : 0;
    widgets::DrawRing(form, bounds_, widgets::kWindowFrame, widgets::kWindowFrame, line);
    widgets::DrawInkTopCentred(form, widgets::Inset(bounds_, line), caption_, widgets::kButtonText,
                               scale_);
}

}  // namespace toolkit
