/*
 * Shows a stored picture inside a sunken border and provides a device context for drawing over it.
 * The constructor chooses the target of that context: an off-screen image, the screen buffer, or
 * hidden memory. With an image, draw() and refresh() copy it to the screen; otherwise draw()
 * restores the picture and raise_paint() lets the program draw again.
 */
#include "dissolve/sdl/sdl_picture_area.h"

#include <string>

#include "dissolve/runtime_error.h"
#include "dissolve/widgets/bevel.h"
#include "dissolve/widgets/colors.h"
#include "dissolve/widgets/layout.h"
#include "dissolve/widgets/picture.h"

namespace toolkit::sdl {

namespace {

std::string Describe(const PictureAreaProperties& properties) {
    return "picture area at " + std::to_string(properties.rect.left) + ", " +
           std::to_string(properties.rect.top) + " twips";
}

UniqueBitmap LoadPicture(const PictureAreaProperties& properties, HDC dc) {
    // No stored picture is a valid state and gives null; a named one that fails to load throws.
    if (properties.picture.empty()) return nullptr;
    UniqueBitmap picture(raster::LoadBmpFile(dc, properties.picture));
    if (!picture)
        throw RuntimeError(Describe(properties) +
                           ": its stored picture is not a BMP file that can be read");
    return picture;
}

}  // namespace

SdlPictureArea::SdlPictureArea(const PictureAreaProperties& properties, Framebuffer& screen)
    : Control(widgets::PixelRect(properties.rect), properties.tab_index, properties.visible),
      inner_(widgets::PictureInnerRect(bounds())),
      persistent_(properties.persistent_image) {
    // Only a visible area is checked, since a hidden one never draws through the screen buffer.
    if (visible() && (inner_.x < 0 || inner_.y < 0)) {
        throw RuntimeError(Describe(properties) +
                           ": it starts outside the window, to the left or above");
    }
    if (persistent_) {
        dc_.reset(raster::CreateMemoryDC());
        image_.reset(raster::CreateDeviceBitmap(inner_.width, inner_.height, widgets::kButtonFace));
        // A null bitmap is an error only if the inner area has pixels to hold.
        if (!image_ && !widgets::IsEmpty(inner_))
            throw RuntimeError(Describe(properties) + ": no memory for its image");
        const UniqueBitmap picture = LoadPicture(properties, dc_.get());
        widgets::DrawStoredPicture(raster::BitmapPixels(image_.get()),
                                   raster::BitmapPixels(picture.get()));
        // Later drawing through dc() lands in the image, on top of the stored picture. dc_ is
        // declared after image_, so it is destroyed first, while the bitmap it has selected still
        // exists.
        SelectObject(dc_.get(), image_.get());
    } else {
        // The context must exist first, because LoadPicture is given dc_.
        make_screen_dc(screen);
        picture_ = LoadPicture(properties, dc_.get());
    }
}

void SdlPictureArea::make_screen_dc(Framebuffer& screen) {
    if (!visible()) {
        unseen_.assign(static_cast<std::size_t>(inner_.width) * inner_.height,
                       widgets::kButtonFace);
        dc_.reset(
            raster::CreateSurfaceDC({unseen_.data(), inner_.width, inner_.height, inner_.width}));
        return;
    }
    const widgets::Rect inner = inner_;
    // Drawing reports its rectangle relative to the inner area, while damage() expects buffer
    // coordinates. With the inner area at 20, 30, a change at 5, 7 is marked at 25, 37.
    dc_.reset(raster::CreateSurfaceDC(
        widgets::SubView(screen.view(), inner_),
        [&screen, inner](raster::Rect r) { screen.damage(widgets::Offset(r, inner.x, inner.y)); }));
}

void SdlPictureArea::draw(raster::PixelView screen, bool) {
    widgets::DrawSunkenBorder(screen, bounds());
    const raster::PixelView inner = widgets::SubView(screen, inner_);
    if (persistent_) {
        widgets::CopyPixels(inner, 0, 0, raster::BitmapPixels(image_.get()));
    } else {
        widgets::DrawStoredPicture(inner, raster::BitmapPixels(picture_.get()));
    }
}

void SdlPictureArea::raise_paint() {
    if (!persistent_ && on_paint) on_paint();
}

// Copies the image only if it differs from what the screen shows, and returns whether it did.
bool SdlPictureArea::refresh(raster::PixelView screen) {
    if (!persistent_ || !visible()) return false;
    const raster::PixelView image = raster::BitmapPixels(image_.get());
    const raster::PixelView shown = widgets::SubView(screen, inner_);
    const raster::PixelView seen = widgets::SubView(image, widgets::Bounds(shown));
    if (!widgets::PixelsDiffer(seen, shown)) return false;
    widgets::CopyPixels(shown, 0, 0, image);
    return true;
}

}  // namespace toolkit::sdl
