/*
 * Makes solid pixel images, creates the process-wide object table with its two stock objects, and
 * finds the pixels behind a device context.
 */
#include "dissolve/raster/gdi_objects.h"

#include <utility>

namespace raster {

PixelImage PixelImage::filled(int width, int height, std::uint32_t color) {
    PixelImage image{width, height, {}};
    image.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                        color & 0x00FFFFFFu);
    return image;
}

PixelView PixelImage::view() {
    return {pixels.data(), width, height, width};
}

GdiObjects::GdiObjects()
    : stock_brush_(insert(Brush{PixelImage::filled(1, 1, 0xFFFFFF)})),
      stock_bitmap_(insert(Bitmap{PixelImage::filled(1, 1, 0x000000)})) {}

PixelView GdiObjects::target_of(DeviceContext& dc) const {
    if (!dc.is_memory) {
        if (dc.make_surface) {
            // The maker is taken out of the context before it runs, so it runs once; later calls
            // return the view stored in `surface`.
            dc.surface = std::exchange(dc.make_surface, nullptr)();
        }
        return dc.surface;
    }
    Bitmap* bitmap = find<Bitmap>(dc.bitmap);
    return bitmap != nullptr ? bitmap->image.view() : PixelView{};
}

GdiObjects& Objects() {
    static GdiObjects objects;
    return objects;
}

}  // namespace raster
