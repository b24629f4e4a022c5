/*
 * Draws buttons, labels and sunken edges with system calls at their designed size, and enlarges
 * the result by a whole factor. DrawScaled ties this together: it makes a MemoryImage, lets the
 * caller draw into that image's context, and stretches it onto the target. The drawing functions
 * take designed pixels and know nothing of the factor.
 */
#include "dissolve/user32/scaled_drawing.h"

#include "dissolve/gdi32/bound_objects.h"
#include "dissolve/toolkit/screen_scale.h"

namespace user32 {

int ScreenScale() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return toolkit::ScaleForDpi(dpi);
}

void LoadDesignedRasterFace() {
    wchar_t windows[MAX_PATH];
    const UINT length = GetWindowsDirectoryW(windows, MAX_PATH);
    // A length of MAX_PATH or more means the buffer was too small and holds no usable path.
    if (length == 0 || length >= MAX_PATH) return;
    const std::wstring file = std::wstring(windows) + L"\\Fonts\\sserife.fon";
    AddFontResourceExW(file.c_str(), FR_PRIVATE, nullptr);
}

// The bitmap is made like `like`, not like the new context, which starts with a monochrome bitmap.
// The members' declared order matters: the context and the bitmap must exist before the selection.
MemoryImage::MemoryImage(HDC like, int width, int height)
    : dc_(CreateCompatibleDC(like)),
      bitmap_(CreateCompatibleBitmap(like, width, height)),
      replaced_(gdi32::SelectBound(dc_, bitmap_)),
      width_(width),
      height_(height) {
    const RECT all{0, 0, width, height};
    FillRect(dc_, &all, GetSysColorBrush(COLOR_BTNFACE));
}

MemoryImage::~MemoryImage() {
    // A bitmap cannot be deleted while selected, so the replaced one goes back first.
    gdi32::SelectBound(dc_, replaced_);
    gdi32::DeleteBound(bitmap_);
    DeleteDC(dc_);
}

void MemoryImage::copy_to(HDC target, int left, int top, int scale) const {
    // Only the size is scaled: a 75 x 23 image at scale 2 covers 150 x 46 pixels from `left`,
    // `top`.
    StretchBlt(target, left, top, width_ * scale, height_ * scale, dc_, 0, 0, width_, height_,
               SRCCOPY);
}

void DrawScaled(HDC target, int left, int top, int width, int height, int scale,
                const std::function<void(HDC)>& draw) {
    const MemoryImage designed(target, width, height);
    draw(designed.dc());
    designed.copy_to(target, left, top, scale);
}

namespace {

void DrawCaption(HDC dc, RECT bounds, const std::wstring& caption, HFONT font, COLORREF color,
                 UINT format) {
    void* old = gdi32::SelectBound(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, color);
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &bounds, format);
    gdi32::SelectBound(dc, old);
}

}  // namespace

void DrawPushButton(HDC dc, RECT bounds, const std::wstring& caption, HFONT font, bool pressed,
                    bool focused) {
    if (focused) {
        FrameRect(dc, &bounds, GetSysColorBrush(COLOR_WINDOWFRAME));
        // Everything after this works inside the outline: bounds of 0, 0, 75, 23 become 1, 1, 74,
        // 22, and the dotted ring below becomes 4, 4, 71, 19.
        InflateRect(&bounds, -1, -1);
    }
    DrawFrameControl(dc, &bounds, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
    RECT text = bounds;
    if (pressed) OffsetRect(&text, 1, 1);
    // DT_VCENTER works only together with DT_SINGLELINE.
    DrawCaption(dc, text, caption, font, GetSysColor(COLOR_BTNTEXT),
                DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (focused) {
        RECT ring = bounds;
        InflateRect(&ring, -3, -3);
        DrawFocusRect(dc, &ring);
    }
}

void DrawLabel(HDC dc, RECT bounds, const std::wstring& caption, HFONT font, bool border) {
    if (border) {
        FrameRect(dc, &bounds, GetSysColorBrush(COLOR_WINDOWFRAME));
        InflateRect(&bounds, -1, -1);
    }
    DrawCaption(dc, bounds, caption, font, GetSysColor(COLOR_WINDOWTEXT),
                DT_CENTER | DT_WORDBREAK | DT_EXPANDTABS);
}

void DrawSunkenEdge(HDC dc, RECT bounds) {
    DrawEdge(dc, &bounds, EDGE_SUNKEN, BF_RECT);
}

}  // namespace user32
