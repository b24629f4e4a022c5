// Contexts and device bitmaps of the desktop build.
#include "dissolve/raster/raster_surface.h"

#include "dissolve/raster/dib_format.h"
#include "dissolve/raster/gdi_objects.h"

namespace raster {
namespace {

bool IsValidView(const PixelView& view) {
    // A stride of at least the width keeps rows from overlapping. Null pixels pass only when the
    // view is empty.
    if (view.width < 0 || view.height < 0 || view.stride < view.width) {
        return false;
    }
    return view.pixels != nullptr || view.width == 0 || view.height == 0;
}

HDC InsertContext(DeviceContext context) {
    GdiObjects& objects = Objects();
    context.brush = objects.stock_brush();
    // The stock objects are counted like others, because Reselect and DeleteDC later lower the
    // count of whatever they replace or release.
    ++objects.find<Brush>(context.brush)->selections;
    if (context.is_memory) {
        context.bitmap = objects.stock_bitmap();
        ++objects.find<Bitmap>(context.bitmap)->selections;
    }
    return ToHandle<HDC>(objects.insert(std::move(context)));
}

}  // namespace

HDC CreateSurfaceDC(PixelView view, std::function<void(Rect)> on_change) {
    if (!IsValidView(view)) {
        return nullptr;
    }
    DeviceContext context;
    context.surface = view;
    context.on_change = std::move(on_change);
    return InsertContext(std::move(context));
}

HDC CreateDeferredSurfaceDC(std::function<PixelView()> make_view,
                            std::function<void(Rect)> on_change) {
    // Without a maker, target_of would take the context for one whose surface is already set and
    // return its empty view.
    if (!make_view) {
        return nullptr;
    }
    DeviceContext context;
    context.make_surface = std::move(make_view);
    context.on_change = std::move(on_change);
    return InsertContext(std::move(context));
}

HDC CreateMemoryDC() {
    DeviceContext context;
    context.is_memory = true;
    return InsertContext(std::move(context));
}

BOOL DeleteDC(HDC dc) {
    GdiObjects& objects = Objects();
    const DeviceContext* context = objects.find<DeviceContext>(dc);
    if (context == nullptr) {
        return FALSE;
    }
    // The counts are lowered before the erase, which destroys the context that holds these
    // handles. A surface context has bitmap 0, which find reports as unknown, so no bitmap count
    // changes.
    if (Brush* brush = objects.find<Brush>(context->brush)) {
        --brush->selections;
    }
    if (Bitmap* bitmap = objects.find<Bitmap>(context->bitmap)) {
        --bitmap->selections;
    }
    return objects.erase(reinterpret_cast<GdiObjects::Handle>(dc)) ? TRUE : FALSE;
}

HBITMAP CreateDeviceBitmap(int width, int height, std::uint32_t color) {
    // Checked before filled() converts the sides to unsigned and multiplies them: a negative side
    // would become a huge allocation.
    if (!IsAcceptedImageSize(width, height)) {
        return nullptr;
    }
    return ToHandle<HBITMAP>(Objects().insert(Bitmap{PixelImage::filled(width, height, color)}));
}

PixelView BitmapPixels(HBITMAP bitmap) {
    Bitmap* found = Objects().find<Bitmap>(bitmap);
    return found != nullptr ? found->image.view() : PixelView{};
}

}  // namespace raster
