// A picture area: a sunken border round an inner area that shows the stored
// picture.
//
// The inner area keeps its image in logical pixels, whatever the display's
// scale, so that its device context and scale size are the same on every
// screen; the window's image shows each of its pixels as a scale x scale
// block. With a persistent image the inner image is an off-screen device
// bitmap that starts as the stored picture; dc() draws into it, also while
// the area is hidden. Without one, dc() draws onto the inner image, each
// change goes straight to the window's image, and each time the window draws
// the area anew it puts the stored picture back there and raises on_paint.
// At scale 1 such an inner image is the window image's own pixels, as a
// screen's would be, and not a copy.
#pragma once

#include <vector>

#include "dissolve/raster/gdi_handles.h"
#include "dissolve/soft/control.h"
#include "dissolve/soft/surface.h"
#include "dissolve/toolkit/toolkit.h"
#include "dissolve/widgets/bevel.h"

namespace toolkit {

class SoftPictureArea final : public PictureArea, public Control {
public:
    // `surface` must outlive the area. Throws RuntimeError when the stored
    // picture cannot be read.
    SoftPictureArea(const PictureAreaProperties& properties, Surface& surface, int scale);

    HDC dc() override { return dc_.get(); }
    int scale_width() const override { return inner_.width; }
    int scale_height() const override { return inner_.height; }

    void draw(raster::PixelView screen, bool focused) override;
    void click() override {
        if (on_click) on_click();
    }
    void restore(widgets::Rect area) override;
    void raise_paint() override;
    bool refresh(raster::PixelView screen) override;

private:
    raster::PixelView shown();
    raster::PixelView image();
    bool take_stored_picture();
    void draw_stored_picture();
    // Whether the inner area lies wholly within `screen`, in device pixels.
    bool fits_in(widgets::Rect screen) const;
    // The inner area's top-left corner in the window's image.
    int device_x() const { return bounds().x + widgets::kSunkenBorderWidth * scale_; }
    int device_y() const { return bounds().y + widgets::kSunkenBorderWidth * scale_; }
    void show_change(raster::Rect changed);

    int scale_;
    widgets::Rect inner_;  // logical, origin at the inner top-left corner
    Surface& surface_;
    bool persistent_;
    bool in_place_ = false;                 // the inner image is the window's own pixels
    StoredPicture stored_picture_;          // built into the program
    bool shows_stored_picture_ = true;      // nothing drawn on the inner image yet
    raster::UniqueBitmap picture_;          // the stored picture, put back on redraws
    raster::UniqueBitmap image_;            // the persistent image
    std::vector<std::uint32_t> shown_;      // the inner image without a persistent one
    std::vector<std::uint32_t> on_screen_;  // the persistent image as last drawn
    raster::UniqueDc dc_;
};

}  // namespace toolkit
