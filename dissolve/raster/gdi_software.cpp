// The five GDI calls of the core, in software over the object table.
#include <cstring>

#include "dissolve/raster/blit.h"
#include "dissolve/raster/dib_format.h"
#include "dissolve/raster/gdi.h"
#include "dissolve/raster/gdi_objects.h"
#include "dissolve/raster/ternary_rop.h"

using raster::Bitmap;
using raster::Brush;
using raster::DeviceContext;
using raster::Objects;

namespace {

using Handle = raster::GdiObjects::Handle;

// Moves the selection of one kind in `slot` to `next`, keeping the objects'
// selection counts; returns the handle it replaces.
template <typename T>
Handle Reselect(Handle& slot, Handle next, T& next_object) {
    const Handle previous = slot;
    // Selecting the object already in the slot must not count again: a single deselection would
    // then leave the count above 0, and DeleteObject would keep refusing the object.
    if (previous != next) {
        if (T* old = Objects().find<T>(previous)) {
            --old->selections;
        }
        ++next_object.selections;
        slot = next;
    }
    return previous;
}

}  // namespace

HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage) {
    // `dc` only has to be a live context; the pixels are 32-bit XRGB whichever one it is.
    if (Objects().find<DeviceContext>(dc) == nullptr || header == nullptr ||
        usage != DIB_RGB_COLORS) {
        return nullptr;
    }
    const auto layout = raster::DibLayoutOf(*header);
    if (!layout) {
        return nullptr;
    }
    auto image = raster::PixelImage::filled(layout->width, layout->height, 0x000000);
    if ((init & CBM_INIT) != 0) {
        if (bits == nullptr || info == nullptr) {
            return nullptr;
        }
        // The bits are read as `info` describes them, which must be an image
        // of the bitmap's own size.
        const auto source = raster::DibLayoutOf(info->bmiHeader);
        // Only the sizes must agree. Bit count and row order come from `info`, so a 24-bit
        // `header` can go with an 8-bit `info`.
        if (!source || source->width != layout->width || source->height != layout->height) {
            return nullptr;
        }
        // bmiColors sits at byte 40, which is right only for the shortest header. With a biSize of
        // 124 the table starts at byte 124.
        const auto* colours = reinterpret_cast<const std::uint8_t*>(info) + info->bmiHeader.biSize;
        raster::DecodeDib(*source, colours, static_cast<const std::uint8_t*>(bits), image.view());
    }
    return raster::ToHandle<HBITMAP>(Objects().insert(Bitmap{std::move(image)}));
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
    const Bitmap* pattern = Objects().find<Bitmap>(bitmap);
    if (pattern == nullptr) {
        return nullptr;
    }
    return raster::ToHandle<HBRUSH>(Objects().insert(Brush{pattern->image}));
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    DeviceContext* context = Objects().find<DeviceContext>(dc);
    if (context == nullptr) {
        return nullptr;
    }
    const auto handle = reinterpret_cast<Handle>(object);
    // A handle names one kind of object, so the typed lookups tell brushes from bitmaps. A
    // context's handle fails both and gives null.
    if (Brush* brush = Objects().find<Brush>(handle)) {
        return raster::ToHandle<HGDIOBJ>(Reselect(context->brush, handle, *brush));
    }
    Bitmap* bitmap = Objects().find<Bitmap>(handle);
    if (bitmap == nullptr || !context->is_memory) {
        return nullptr;
    }
    // A bitmap is drawn on through one memory context at a time.
    const bool elsewhere = bitmap->selections > 0 && context->bitmap != handle;
    // The stock bitmap is exempt because every memory context starts with it selected, so several
    // contexts can hold it at once.
    if (elsewhere && !Objects().is_stock(handle)) {
        return nullptr;
    }
    return raster::ToHandle<HGDIOBJ>(Reselect(context->bitmap, handle, *bitmap));
}

BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, DWORD rop) {
    DeviceContext* destination = Objects().find<DeviceContext>(dst);
    if (destination == nullptr) {
        return FALSE;
    }
    raster::BlitOperands operands;
    // This may run the maker of a deferred surface. `destination` stays valid even if that inserts
    // objects, since the table keeps each object at one address until it is erased.
    operands.destination = Objects().target_of(*destination);
    operands.area = {x, y, width, height};
    operands.rop_table = raster::RopTable(rop);
    // Decides which operands are looked up at all. SRCCOPY has the table 0xCC, whose result
    // depends on S alone, so it needs a valid `src` but no brush.
    const raster::RopOperands uses = raster::OperandsOf(operands.rop_table);
    if (uses.source) {
        DeviceContext* source = Objects().find<DeviceContext>(src);
        if (source == nullptr) {
            return FALSE;
        }
        operands.source = Objects().target_of(*source);
        operands.source_x = sx;
        operands.source_y = sy;
    }
    if (uses.pattern) {
        // Every context has a brush: the stock one until another is selected,
        // and a selected brush cannot be deleted.
        operands.pattern = &Objects().find<Brush>(destination->brush)->pattern;
    }
    const raster::Rect drawn = raster::Blit(operands);
    // The listener runs after the pixels are written, so it can read the finished result. Memory
    // contexts have no listener.
    if (drawn.width > 0 && destination->on_change) {
        destination->on_change(drawn);
    }
    return TRUE;
}

BOOL DeleteObject(HGDIOBJ object) {
    const auto handle = reinterpret_cast<Handle>(object);
    if (Objects().is_stock(handle)) {
        return FALSE;
    }
    const Brush* brush = Objects().find<Brush>(handle);
    const Bitmap* bitmap = Objects().find<Bitmap>(handle);
    // The counts kept by Reselect, InsertContext and DeleteDC decide this. A context's handle is
    // neither brush nor bitmap, so it is refused here and has to go through DeleteDC.
    const bool selected =
        brush != nullptr ? brush->selections > 0 : bitmap != nullptr && bitmap->selections > 0;
    if ((brush == nullptr && bitmap == nullptr) || selected) {
        return FALSE;
    }
    return Objects().erase(handle) ? TRUE : FALSE;
}
