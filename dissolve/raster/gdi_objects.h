// The objects behind the software GDI's handles and the one table that holds
// them. GDI handles name objects without a context to look them up in, so
// the table is process-wide; it is used from one thread.
//
// Every context starts with stock objects selected, as a GDI context does: a
// white 1 x 1 brush, and in a memory context a black 1 x 1 bitmap. Stock
// objects are never freed, so restoring what SelectObject returned always
// works.
#pragma once

#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

#include "dissolve/raster/handle_table.h"
#include "dissolve/raster/raster_surface.h"

namespace raster {

// 32-bit XRGB pixels, rows top to bottom without padding.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    static PixelImage filled(int width, int height, std::uint32_t color);
    PixelView view();
};

struct Bitmap {
    PixelImage image;
    int selections = 0;  // memory contexts it is selected into
};

struct Brush {
    PixelImage pattern;
    int selections = 0;  // contexts it is selected into
};

struct DeviceContext {
    bool is_memory = false;
    PixelView surface;                    // a surface context's memory
    std::function<PixelView()> make_surface;  // or what makes it, on first use
    std::function<void(Rect)> on_change;  // a surface context's listener
    std::uintptr_t bitmap = 0;            // a memory context's bitmap
    std::uintptr_t brush = 0;
};

using GdiObject = std::variant<Bitmap, Brush, DeviceContext>;

class GdiObjects {
public:
    using Handle = std::uintptr_t;

    GdiObjects();

    template <typename T>
    Handle insert(T object) {
        return table_.insert(std::in_place_type<T>, std::move(object));
    }
    bool erase(Handle handle) { return table_.erase(handle); }

    // The object of `handle` when it is live and of kind T, else null.
    template <typename T>
    T* find(Handle handle) const {
        GdiObject* object = table_.find(handle);
        return object != nullptr ? std::get_if<T>(object) : nullptr;
    }
    template <typename T>
    T* find(const void* handle) const {
        return find<T>(reinterpret_cast<Handle>(handle));
    }

    bool is_stock(Handle handle) const { return handle == stock_brush_ || handle == stock_bitmap_; }
    Handle stock_brush() const { return stock_brush_; }
    Handle stock_bitmap() const { return stock_bitmap_; }

    // The pixels a context draws on or is read from: its memory, made now if
    // it is made on first use, or its selected bitmap's.
    PixelView target_of(DeviceContext& dc) const;

private:
    HandleTable<GdiObject> table_;
    Handle stock_brush_;
    Handle stock_bitmap_;
};

GdiObjects& Objects();

template <typename HandleType>
HandleType ToHandle(std::uintptr_t handle) {
    return reinterpret_cast<HandleType>(handle);
}

}  // namespace raster
