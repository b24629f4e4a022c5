// The five raster calls of the core, forwarded to the system's gdi32. Our
// types in dissolve/raster/gdi.h have the sizes and layouts of gdi32's, so
// the calls pass straight through with gdi32's calling convention.
#include "dissolve/gdi32/bound_objects.h"
#include "dissolve/gdi32/gdi32_binder.h"
#include "dissolve/raster/gdi.h"

namespace {

gdi32::BoundFunction<HBITMAP __stdcall(HDC, const BITMAPINFOHEADER*, DWORD, const void*,
                                       const BITMAPINFO*, UINT)>
    create_dib_bitmap("CreateDIBitmap");
gdi32::BoundFunction<HBRUSH __stdcall(HBITMAP)> create_pattern_brush("CreatePatternBrush");
gdi32::BoundFunction<HGDIOBJ __stdcall(HDC, HGDIOBJ)> select_object("SelectObject");
gdi32::BoundFunction<BOOL __stdcall(HDC, int, int, int, int, HDC, int, int, DWORD)> bit_blt(
    "BitBlt");
gdi32::BoundFunction<BOOL __stdcall(HGDIOBJ)> delete_object("DeleteObject");

}  // namespace

HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage) {
    return create_dib_bitmap(dc, header, init, bits, info, usage);
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
    return create_pattern_brush(bitmap);
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    return select_object(dc, object);
}

BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, DWORD rop) {
    return bit_blt(dst, x, y, width, height, src, sx, sy, rop);
}

BOOL DeleteObject(HGDIOBJ object) {
    return delete_object(object);
}

void* gdi32::SelectBound(void* dc, void* object) {
    return select_object(static_cast<HDC>(dc), object);
}

bool gdi32::DeleteBound(void* object) {
    return delete_object(object) != 0;
}
