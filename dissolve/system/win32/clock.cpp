/*
 * Reads the local time into a std::tm and writes such a reading in the current user's regional
 * date and time forms. ReadLocalClock and SystemTimeOf convert in opposite directions, so their
 * offsets must stay mirrored. FormatClock hands each form to Formatted, which measures the text,
 * fetches it and converts it from UTF-16 to the ANSI code page.
 */
#include "dissolve/system/clock.h"

#include <windows.h>

#include <functional>

#include "dissolve/runtime_error.h"
#include "dissolve/system/win32/win32_text.h"

namespace {

SYSTEMTIME SystemTimeOf(const std::tm& reading) {
    SYSTEMTIME time{};
    // std::tm counts years from 1900 and months from 0, SYSTEMTIME holds the full year and counts
    // months from 1: tm_year 124 and tm_mon 0 become 2024 and 1.
    time.wYear = static_cast<WORD>(reading.tm_year + 1900);
    time.wMonth = static_cast<WORD>(reading.tm_mon + 1);
    time.wDayOfWeek = static_cast<WORD>(reading.tm_wday);
    time.wDay = static_cast<WORD>(reading.tm_mday);
    time.wHour = static_cast<WORD>(reading.tm_hour);
    time.wMinute = static_cast<WORD>(reading.tm_min);
    time.wSecond = static_cast<WORD>(reading.tm_sec);
    return time;
}

// The log is 8-bit text: the user's forms in the ANSI code page.
std::string AnsiFromWide(const std::wstring& text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    // The size is passed explicitly, so the length includes no terminating null. Characters the
    // code page lacks are replaced, not reported.
    const int length =
        WideCharToMultiByte(CP_ACP, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string ansi(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.data(), size, ansi.data(), length, nullptr, nullptr);
    return ansi;
}

[[noreturn]] void ThrowUnformatted(const char* form, DWORD error) {
    throw RuntimeError(Sentence(std::string("cannot write the clock's reading in the user's ") +
                                form + ": " + SystemErrorText(error)));
}

// Calls a Get...FormatW function of the form (buffer, length) twice: for the
// length, then for the text.
std::string Formatted(const char* form, const std::function<int(wchar_t*, int)>& format) {
    // A length of 0 asks for the size needed, terminating null included: "9:05" gives 5, and the
    // text is cut to 4 below.
    const int length = format(nullptr, 0);
    if (length <= 0) ThrowUnformatted(form, GetLastError());
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    if (format(text.data(), length) <= 0) ThrowUnformatted(form, GetLastError());
    text.resize(static_cast<std::size_t>(length - 1));  // the terminating null
    return AnsiFromWide(text);
}

}  // namespace

std::tm ReadLocalClock() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    // tm_yday and tm_isdst stay 0 whatever the date, as SYSTEMTIME carries neither.
    std::tm reading{};
    reading.tm_year = now.wYear - 1900;
    reading.tm_mon = now.wMonth - 1;
    reading.tm_mday = now.wDay;
    reading.tm_wday = now.wDayOfWeek;
    reading.tm_hour = now.wHour;
    reading.tm_min = now.wMinute;
    reading.tm_sec = now.wSecond;
    return reading;
}

ClockText FormatClock(const std::tm& reading) {
    const SYSTEMTIME time = SystemTimeOf(reading);
    return {Formatted("short date form",
                      [&](wchar_t* text, int length) {
                          return GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &time, nullptr,
                                                text, length);
                      }),
            Formatted("time form", [&](wchar_t* text, int length) {
                return GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &time, nullptr, text, length);
            })};
}
