#include "dissolve/user32/native_support.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "dissolve/gdi32/bound_objects.h"
#include "dissolve/runtime_error.h"
#include "dissolve/soft/text_wrap.h"
#include "dissolve/text/utf8.h"
#include "dissolve/system/win32/win32_text.h"

namespace user32 {

namespace {

// The message broken into lines before the box sees it, at blanks and, in
// a long path, after a separator: the box itself would break a path inside
// a folder's name. Measured in the box's own font, 32 average characters
// at most: narrower than the box allows a line (Wine's, the narrowest,
// about 40), so the box keeps these breaks.
std::wstring BoxText(const std::string& message) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        return WideFromUtf8(message);
    HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
    HDC screen = GetDC(nullptr);
    void* old = gdi32::SelectBound(screen, font);
    const auto width_of = [&](const std::u32string& piece) {
        const std::wstring wide = WideFromUtf8(toolkit::EncodeUtf8(piece));
        SIZE size{};
        GetTextExtentPoint32W(screen, wide.c_str(), static_cast<int>(wide.size()), &size);
        return static_cast<int>(size.cx);
    };
    constexpr int kLineCharacters = 32;
    TEXTMETRICW text{};
    GetTextMetricsW(screen, &text);
    const int max_width = kLineCharacters * static_cast<int>(text.tmAveCharWidth);
    std::u32string wrapped;
    for (const std::u32string& line :
         toolkit::WrapText(toolkit::DecodeUtf8(message), max_width, width_of)) {
        if (!wrapped.empty()) wrapped += U'\n';
        wrapped += line;
    }
    gdi32::SelectBound(screen, old);
    ReleaseDC(nullptr, screen);
    gdi32::DeleteBound(font);
    return WideFromUtf8(toolkit::EncodeUtf8(wrapped));
}

}  // namespace

HFONT CreateDesignedFont(const FontChoice& font) {
    constexpr double kDesignedDpi = 96;
    const int height = -static_cast<int>(std::lround(font.points * kDesignedDpi / 72.0));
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
    if (dc == nullptr) {
        const DWORD error = GetLastError();
        throw RuntimeError(
            Sentence("there is no memory for a picture area's image: " + SystemErrorText(error)));
    }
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
        throw RuntimeError(
            Sentence("there is no memory for a picture area's image: " + SystemErrorText(error)));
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
    if (MessageBoxW(nullptr, BoxText(message).c_str(), L"Run-time error",
                    MB_OK | MB_ICONERROR | MB_SETFOREGROUND) != 0)
        return;
    // No error is swallowed, not even the report's own.
    const DWORD error = GetLastError();
    std::fprintf(stderr, "the message box could not be shown either: %s\n",
                 SystemErrorText(error).c_str());
}

void EndProcessNow() {
    std::fflush(nullptr);
    // Not DestroyWindow first: under Wine without a window manager that
    // waits seconds for the window to be withdrawn.
    ExitProcess(0);
}

}  // namespace user32
