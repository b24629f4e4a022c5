#include "dissolve/user32/native_support.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "dissolve/runtime_error.h"
#include "dissolve/system/win32/win32_text.h"

namespace user32 {

HFONT CreateFontAtScreenDpi(const FontChoice& font) {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    const int height = -static_cast<int>(std::lround(font.points * dpi / 72.0));
    return CreateFontW(height, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                       DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, WideFromUtf8(font.face).c_str());
}

HINSTANCE ProgramInstance() {
    return GetModuleHandleW(nullptr);
}

// The context first: without a context the bitmap would have to be deleted
// here, through gdi32's DeleteObject.
PersistentImage CreatePersistentImage(int width, int height) {
    HDC dc = CreateCompatibleDC(nullptr);
    if (dc == nullptr)
        throw RuntimeError("picture area: no memory for its image: " +
                           SystemErrorText(GetLastError()));
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (bitmap == nullptr) {
        const DWORD error = GetLastError();
        DeleteDC(dc);
        throw RuntimeError("picture area: no memory for its image: " + SystemErrorText(error));
    }
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const std::uint32_t xrgb = static_cast<std::uint32_t>(GetRValue(face)) << 16 |
                               static_cast<std::uint32_t>(GetGValue(face)) << 8 | GetBValue(face);
    auto* words = static_cast<std::uint32_t*>(pixels);
    for (int i = 0; i < width * height; ++i) words[i] = xrgb;
    return {dc, bitmap};
}

void DeleteMemoryContext(HDC dc) {
    DeleteDC(dc);
}

void DrawStoredPicture(HDC dc, StoredDib dib) {
    SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(dib.width), static_cast<DWORD>(dib.height), 0, 0,
                      0, static_cast<UINT>(dib.height), dib.bits,
                      static_cast<const BITMAPINFO*>(dib.info), DIB_RGB_COLORS);
}

void ShowErrorBox(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    std::fflush(stderr);
    MessageBoxW(nullptr, WideFromUtf8(message).c_str(), L"Run-time error",
                MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

void EndProcessNow() {
    std::fflush(nullptr);
    // Not DestroyWindow first: under Wine without a window manager that
    // waits seconds for the window to be withdrawn.
    ExitProcess(0);
}

}  // namespace user32
