#include "dissolve/soft/soft_picture_area.h"

#include <algorithm>
#include <string>

#include "dissolve/raster/bmp_parts.h"
#include "dissolve/runtime_error.h"
#include "dissolve/soft/layout.h"
#include "dissolve/widgets/colors.h"

namespace toolkit {

namespace {

std::string Describe(const PictureAreaProperties& properties) {
    return "the picture area at " + std::to_string(properties.rect.left) + ", " +
           std::to_string(properties.rect.top) + " twips";
}

// The stored picture as a bitmap of its own, which the area already showed:
// failing now, it can only be for want of memory.
raster::UniqueBitmap LoadPicture(StoredPicture picture, HDC dc) {
    raster::UniqueBitmap bitmap(raster::LoadBmpFile(dc, picture));
    if (!bitmap) throw RuntimeError("There is no memory for a picture area's stored picture.");
    return bitmap;
}

int FloorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

}  // namespace

SoftPictureArea::SoftPictureArea(const PictureAreaProperties& properties, Surface& surface,
                                 int scale)
    : Control(widgets::Scale(PixelRect(properties.rect), scale), properties.tab_index,
              properties.visible),
      scale_(scale),
      surface_(surface),
      persistent_(properties.persistent_image),
      stored_picture_(properties.picture) {
    const widgets::Rect logical = PictureInnerRect(PixelRect(properties.rect));
    inner_ = {0, 0, logical.width, logical.height};
    if (visible() && (logical.x < 0 || logical.y < 0)) {
        throw RuntimeError(
            Sentence(Describe(properties) + " starts outside the window, to the left or above"));
    }
    if (persistent_) {
        dc_.reset(raster::CreateMemoryDC());
        image_.reset(raster::CreateDeviceBitmap(inner_.width, inner_.height, widgets::kButtonFace));
        if (!image_ && !widgets::IsEmpty(inner_))
            throw RuntimeError(
                Sentence("there is no memory for the image of " + Describe(properties)));
        SelectObject(dc_.get(), image_.get());
    } else {
        in_place_ = scale_ == 1 && visible() && fits_in(widgets::Bounds(surface_.view()));
        if (!in_place_)
            shown_.assign(static_cast<std::size_t>(inner_.width) * inner_.height,
                          widgets::kButtonFace);
        dc_.reset(raster::CreateSurfaceDC(shown(), [this](raster::Rect r) { show_change(r); }));
    }
    if (!properties.picture.empty() && !take_stored_picture())
        throw RuntimeError(Sentence("the stored picture of " + Describe(properties) +
                                    " is not a BMP file that can be read"));
}

// Decoded straight into the inner image, which keeps nothing else of it;
// without a persistent image, a copy of its own is made only when a part
// drawn over must be put back (see restore). In the window's own pixels it
// is only checked now: as on a screen, it shows once the window draws it.
bool SoftPictureArea::take_stored_picture() {
    if (in_place_) return raster::ReadBmpParts(stored_picture_).has_value();
    return raster::DrawBmpFile(image(), stored_picture_);
}

bool SoftPictureArea::fits_in(widgets::Rect screen) const {
    const widgets::Rect inner{device_x(), device_y(), inner_.width, inner_.height};
    return widgets::Intersect(inner, screen) == inner;
}

raster::PixelView SoftPictureArea::image() {
    return persistent_ ? raster::BitmapPixels(image_.get()) : shown();
}

raster::PixelView SoftPictureArea::shown() {
    if (!in_place_) return {shown_.data(), inner_.width, inner_.height, inner_.width};
    const raster::PixelView screen = surface_.view();
    return {screen.pixels + device_y() * screen.stride + device_x(), inner_.width, inner_.height,
            screen.stride};
}

void SoftPictureArea::show_change(raster::Rect changed) {
    shows_stored_picture_ = false;
    if (!visible()) return;
    if (!in_place_)
        widgets::CopyScaled(surface_.view(), device_x(), device_y(), shown(), changed, scale_);
    surface_.damage(widgets::Offset(widgets::Scale(changed, scale_), device_x(), device_y()));
}

void SoftPictureArea::draw(raster::PixelView screen, bool) {
    widgets::DrawSunkenBorder(screen, bounds(), scale_);
    const raster::PixelView inner = image();
    // Drawn onto the window's own pixels, the inner image is there already.
    if (!in_place_ || screen.pixels != surface_.view().pixels)
        widgets::CopyScaled(screen, device_x(), device_y(), inner, widgets::Bounds(inner), scale_);
    if (persistent_) on_screen_.assign(inner.pixels, inner.pixels + inner.stride * inner.height);
}

void SoftPictureArea::restore(widgets::Rect area) {
    if (persistent_) return;
    // The logical pixels the device rectangle touches.
    const int left = FloorDiv(area.x - device_x(), scale_);
    const int top = FloorDiv(area.y - device_y(), scale_);
    const int right = FloorDiv(area.x + area.width - device_x() + scale_ - 1, scale_);
    const int bottom = FloorDiv(area.y + area.height - device_y() + scale_ - 1, scale_);
    const widgets::Rect part = widgets::Intersect({left, top, right - left, bottom - top}, inner_);
    // When the window draws itself whole, its form covers its own pixels
    // first: then the picture is decoded into them anew.
    if (in_place_ && part == inner_) {
        draw_stored_picture();
        return;
    }
    if (shows_stored_picture_) return;
    if (!picture_ && !stored_picture_.empty()) picture_ = LoadPicture(stored_picture_, dc_.get());
    const raster::PixelView picture = raster::BitmapPixels(picture_.get());
    const raster::PixelView target = shown();
    for (int y = part.y; y < part.y + part.height; ++y) {
        for (int x = part.x; x < part.x + part.width; ++x) {
            const bool stored = x < picture.width && y < picture.height;
            target.pixels[y * target.stride + x] =
                stored ? picture.pixels[y * picture.stride + x] : widgets::kButtonFace;
        }
    }
}

// The whole inner image anew: the stored picture decoded straight in, the
// button face where it does not reach.
void SoftPictureArea::draw_stored_picture() {
    const raster::PixelView inner = shown();
    const auto parts = raster::ReadBmpParts(stored_picture_);
    const int width = parts ? std::min(parts->layout.width, inner_.width) : 0;
    const int height = parts ? std::min(parts->layout.height, inner_.height) : 0;
    widgets::FillRect(inner, {width, 0, inner_.width - width, inner_.height}, widgets::kButtonFace);
    widgets::FillRect(inner, {0, height, width, inner_.height - height}, widgets::kButtonFace);
    if (parts) raster::DecodeDib(parts->layout, parts->colours, parts->bits, inner);
    shows_stored_picture_ = true;
}

void SoftPictureArea::raise_paint() {
    if (!persistent_ && on_paint) on_paint();
}

bool SoftPictureArea::refresh(raster::PixelView screen) {
    if (!persistent_ || !visible()) return false;
    const raster::PixelView inner = image();
    if (std::equal(on_screen_.begin(), on_screen_.end(), inner.pixels)) return false;
    draw(screen, false);
    return true;
}

}  // namespace toolkit
