#include "dissolve/user32/native_support.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "dissolve/runtime_error.h"
#include "dissolve/system/win32/win32_text.h"

namespace user32 {

namespace {

constexpr std::size_t kFileHeaderSize = 14;  // BITMAPFILEHEADER, packed
constexpr std::size_t kBitsOffsetAt = 10;

std::uint32_t ReadLittleEndian32(StoredBmp bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

}  // namespace

HFONT CreateFontAtScreenDpi(const FontChoice& font) {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    const int height = -static_cast<int>(std::lround(font.points * dpi / 72.0));
    return CreateFontW(height, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                       DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, WideFromUtf8(font.face).c_str());
}

StoredDib ReadStoredDib(StoredBmp picture) {
    const bool has_headers = picture.size() >= kFileHeaderSize + sizeof(BITMAPINFOHEADER) &&
                             picture[0] == 'B' && picture[1] == 'M';
    const std::uint32_t bits_at = has_headers ? ReadLittleEndian32(picture, kBitsOffsetAt) : 0;
    if (!has_headers || bits_at >= picture.size())
        throw RuntimeError("A stored picture is not a BMP file that can be drawn.");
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
    HDC dc = CreateCompatibleDC(nullptr);
    if (bitmap == nullptr || dc == nullptr)
        throw RuntimeError(Sentence("there is no memory for a picture area's image: " +
                                    SystemErrorText(GetLastError())));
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
