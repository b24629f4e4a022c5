// What the tests of the Windows build need of the real gdi32 beyond the
// five calls of the core. Declared with the handle types alone, so that
// this header sits beside dissolve/raster/gdi.h; the five themselves are
// called through the core's declarations only, so that the test program
// imports none of them.
#pragma once

#include <cstdint>

struct HDC__;
struct HBITMAP__;

namespace gdi32_test {

// The screen's context: the format the window's context has.
HDC__* ScreenContext();
void ReleaseScreenContext(HDC__* dc);

// A 32-bit top-down DIB section; `pixels` receives its memory (0x00RRGGBB,
// rows without padding).
HBITMAP__* CreateDibSection(int width, int height, std::uint32_t*& pixels);

HDC__* CreateMemoryContext();
void DeleteMemoryContext(HDC__* dc);

// Lets gdi32 finish drawing before the pixels are read.
void FinishDrawing();

}  // namespace gdi32_test
