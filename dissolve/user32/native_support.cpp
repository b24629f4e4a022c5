#include "dissolve/user32/native_support.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "dissolve/gdi32/bound_objects.h"
#include "dissolve/runtime_error.h"
#include "dissolve/system/win32/win32_text.h"
#include "dissolve/toolkit/text_wrap.h"
#include "dissolve/toolkit/utf8.h"

namespace user32 {

namespace {

constexpr std::size_t kFileHeaderSize = 14;  // BITMAPFILEHEADER, packed
constexpr std::size_t kBitsOffsetAt = 10;

std::uint32_t ReadLittleEndian32(StoredBmp bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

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

[[noreturn]] void ThrowNoImage(DWORD error) {
    throw RuntimeError("picture area: no memory for its image: " + SystemErrorText(error));
}

}  // namespace

HFONT CreateDesignedFont(const FontChoice& font) {
    constexpr double kDesignedDpi = 96;
    const int height = -static_cast<int>(std::lround(font.points * kDesignedDpi / 72.0));
    return CreateFontW(height, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                       DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, WideFromUtf8(font.face).c_str());
}

StoredDib ReadStoredDib(StoredBmp picture) {
    const bool has_headers = picture.size() >= kFileHeaderSize + sizeof(BITMAPINFOHEADER) &&
                             picture[0] == 'B' && picture[1] == 'M';
    const std::uint32_t bits_at = has_headers ? ReadLittleEndian32(picture, kBitsOffsetAt) : 0;
    if (!has_headers || bits_at >= picture.size())
        throw RuntimeError("stored picture: it is not a BMP file that can be drawn");
    const auto* info = reinterpret_cast<const BITMAPINFO*>(picture.data() + kFileHeaderSize);
    return {info, picture.data() + bits_at, static_cast<int>(info->bmiHeader.biWidth),
            static_cast<int>(std::abs(info->bmiHeader.biHeight))};
}

HINSTANCE ProgramInstance() {
    return GetModuleHandleW(nullptr);
}

PersistentImage CreatePersistentImage(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (bitmap == nullptr) ThrowNoImage(GetLastError());
    HDC dc = CreateCompatibleDC(nullptr);
    if (dc == nullptr) ThrowNoImage(GetLastError());
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const std::uint32_t xrgb = static_cast<std::uint32_t>(GetRValue(face)) << 16 |
                               static_cast<std::uint32_t>(GetGValue(face)) << 8 | GetBValue(face);
    auto* words = static_cast<std::uint32_t*>(pixels);
    for (int i = 0; i < width * height; ++i) words[i] = xrgb;
    return {dc, bitmap};
}

void DrawStoredPicture(HDC dc, StoredBmp picture) {
    const StoredDib dib = ReadStoredDib(picture);
    SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(dib.width), static_cast<DWORD>(dib.height), 0, 0,
                      0, static_cast<UINT>(dib.height), dib.bits, dib.info, DIB_RGB_COLORS);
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
