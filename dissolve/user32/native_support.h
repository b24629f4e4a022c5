// Small pieces the user32 backend's window code shares: fonts at their
// designed size, the stored pictures as DIBs, and UTF-8 at the API boundary.
#pragma once

#include <windows.h>

#include <string>

#include "dissolve/user32/native_window.h"

namespace user32 {

// A font of `font.points` at 96 dpi, the size the window was designed
// with; a scaled window stretches what it draws. The caller deletes it.
HFONT CreateDesignedFont(const FontChoice& font);

// A stored BMP file seen as a DIB: its header with colour table, and its bits.
struct StoredDib {
    const BITMAPINFO* info;
    const void* bits;
    int width;
    int height;  // in rows, whichever way they are stored
};
// Throws RuntimeError when the bytes are no BMP file this can draw.
StoredDib ReadStoredDib(StoredBmp picture);

// The module's own instance, for classes and resources.
HINSTANCE ProgramInstance();

}  // namespace user32
