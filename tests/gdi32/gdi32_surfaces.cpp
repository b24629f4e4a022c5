/*
 * Wraps the system calls that give the tests their contexts and pixel memory. A context must go
 * back through the function that matches its origin: GetDC pairs with ReleaseDC,
 * CreateCompatibleDC with DeleteDC.
 */
#include "tests/gdi32/gdi32_surfaces.h"

#include <windows.h>

namespace gdi32_test {

HDC ScreenContext() {
    return GetDC(nullptr);
}

void ReleaseScreenContext(HDC dc) {
    ReleaseDC(nullptr, dc);
}

HBITMAP CreateDibSection(int width, int height, std::uint32_t*& pixels) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // The negative height puts the top row first in memory.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    pixels = static_cast<std::uint32_t*>(bits);
    return bitmap;
}

HDC CreateMemoryContext() {
    return CreateCompatibleDC(nullptr);
}

void DeleteMemoryContext(HDC dc) {
    DeleteDC(dc);
}

void FinishDrawing() {
    GdiFlush();
}

}  // namespace gdi32_test
