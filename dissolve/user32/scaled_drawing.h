// The window on a screen of high dots per inch: every part of it drawn at
// its designed size (96 dpi) and stretched by the screen's whole factor, so
// that each designed pixel becomes a square of pixels, as in the desktop
// build. The system's controls draw their edges one pixel wide at any size,
// so at a factor above 1 the buttons, the label and the picture areas' edges
// are drawn here instead.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace user32 {

// The whole factor for the screen's dpi (1 at 96 dpi).
int ScreenScale();

// Above 96 dpi the system offers only the raster fonts made for its own
// dpi, and "MS Sans Serif" falls to an outline stand-in. The window draws
// at 96 dpi, so it loads that face's 96-dpi strikes (sserife.fon, in the
// system's font folder) for its own use; without the file nothing changes.
void LoadDesignedRasterFace();

// A memory context with a bitmap like `like`'s screen, filled with button
// face; both freed with it.
class MemoryImage {
public:
    MemoryImage(HDC like, int width, int height);
    ~MemoryImage();
    MemoryImage(const MemoryImage&) = delete;
    MemoryImage& operator=(const MemoryImage&) = delete;

    HDC dc() const { return dc_; }
    // Copies it onto `target` at `left`, `top`, each pixel a `scale` x
    // `scale` square.
    void copy_to(HDC target, int left, int top, int scale = 1) const;

private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ replaced_;
    int width_;
    int height_;
};

// Calls `draw` on a designed-size image of `width` x `height` filled with
// button face, then stretches it by `scale` onto `target` at `left`, `top`.
void DrawScaled(HDC target, int left, int top, int width, int height, int scale,
                const std::function<void(HDC)>& draw);

// The classic push button at its designed size: raised, sunk while
// pressed, and with the focus a black outline and a dotted rectangle.
void DrawPushButton(HDC dc, RECT bounds, const std::wstring& caption, HFONT font, bool pressed,
                    bool focused);

// The label: its text centred across from the top, inside a single black
// line when it has one.
void DrawLabel(HDC dc, RECT bounds, const std::wstring& caption, HFONT font, bool border);

// The 2-pixel sunken edge around a picture area's designed `bounds`.
void DrawSunkenEdge(HDC dc, RECT bounds);

}  // namespace user32
