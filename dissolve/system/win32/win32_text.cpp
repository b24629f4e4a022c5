/*
 * Converts between UTF-8 and the UTF-16 of the Windows API, and turns a system error code into
 * UTF-8 text that fits inside a longer message.
 */
#include "dissolve/system/win32/win32_text.h"

#include <windows.h>

std::wstring WideFromUtf8(std::string_view text) {
    // The conversion calls treat a size of 0 as an error, so empty text is answered first.
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
    return wide;
}

std::string Utf8FromWide(std::wstring_view text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    // The first call only measures, as the lengths differ: "é" is one wide unit but two bytes.
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, narrow.data(), length, nullptr, nullptr);
    return narrow;
}

std::string SystemErrorText(unsigned long error) {
    // A call that failed without a code: the system's own text for 0 would
    // read as success.
    if (error == ERROR_SUCCESS) return "the system gave no reason";
    // The system allocates the text and stores its address here, hence the cast below and the
    // LocalFree.
    wchar_t* buffer = nullptr;
    const DWORD flags =
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    const DWORD length =
        FormatMessageW(flags, nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    // When no message is found, the length is 0 and the text empty, which leads to the bare
    // "error" and number below.
    std::wstring text(buffer != nullptr ? buffer : L"", length);
    LocalFree(buffer);
    // "Access is denied.\r\n" becomes "Access is denied", ready for a caller's own punctuation.
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ' ||
                             text.back() == L'.'))
        text.pop_back();
    if (text.empty()) return "error " + std::to_string(error);
    return Utf8FromWide(text);
}
