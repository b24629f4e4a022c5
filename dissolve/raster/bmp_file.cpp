// The bitmaps of stored BMP files, read by the one checked reader.
#include <array>
#include <cstring>
#include <new>

#include "dissolve/raster/bmp_parts.h"
#include "dissolve/raster/raster_surface.h"

namespace raster {

HBITMAP LoadBmpFile(HDC dc, std::span<const std::uint8_t> file) {
    const auto parts = ReadBmpParts(file);
    if (!parts) {
        return nullptr;
    }
    // An aligned BITMAPINFO with the colour table right behind the header,
    // however long the file's header is.
    alignas(BITMAPINFO) std::array<std::uint8_t, kInfoHeaderBytes + 256 * sizeof(RGBQUAD)>
        storage{};
    std::memcpy(storage.data(), &parts->header, kInfoHeaderBytes);
    if (parts->colours_bytes > 0) {
        std::memcpy(storage.data() + kInfoHeaderBytes, parts->colours, parts->colours_bytes);
    }
    const auto* info = std::launder(reinterpret_cast<const BITMAPINFO*>(storage.data()));
    return CreateDIBitmap(dc, &info->bmiHeader, CBM_INIT, parts->bits, info, DIB_RGB_COLORS);
}

bool DrawBmpFile(PixelView target, std::span<const std::uint8_t> file) {
    const auto parts = ReadBmpParts(file);
    if (!parts) {
        return false;
    }
    DecodeDib(parts->layout, parts->colours, parts->bits, target);
    return true;
}

}  // namespace raster
