// A picture area: a sunken border round an inner area that shows the stored
// picture.
//
// With a persistent image the inner area's image lives in an off-screen
// device bitmap that starts as the stored picture; dc() draws into it, also
// while the area is hidden, and the screen shows it. Without one, dc() draws
// straight onto the screen image, and each time the window draws the area
// anew it puts the stored picture back and raises on_paint. A hidden area
// without a persistent image draws into memory nobody sees.
#pragma once

#include <vector>

#include "dissolve/sdl/control.h"
#include "dissolve/sdl/framebuffer.h"
#include "dissolve/raster/gdi_handles.h"
#include "dissolve/toolkit/toolkit.h"

namespace toolkit::sdl {

using raster::UniqueBitmap;
using raster::UniqueDc;

class SdlPictureArea final : public PictureArea, public Control {
public:
    // `screen` must outlive the area. Throws RuntimeError when the stored
    // picture cannot be read.
    SdlPictureArea(const PictureAreaProperties& properties, Framebuffer& screen);

    HDC dc() override { return dc_.get(); }
    int scale_width() const override { return inner_.width; }
    int scale_height() const override { return inner_.height; }

    void draw(raster::PixelView screen, bool focused) override;
    void click() override {
        if (on_click) on_click();
    }
    void raise_paint() override;
    bool refresh(raster::PixelView screen) override;

private:
    void make_screen_dc(Framebuffer& screen);

    widgets::Rect inner_;
    bool persistent_;
    UniqueBitmap picture_;               // the stored picture, kept when drawn onto the screen
    UniqueBitmap image_;                 // the persistent image
    std::vector<std::uint32_t> unseen_;  // where a hidden area without one draws
    UniqueDc dc_;
};

}  // namespace toolkit::sdl
