// Text at the boundary of the Win32 API: the programs hold UTF-8, the wide
// API takes UTF-16, and errors are told in the system's own words.
#pragma once

#include <string>
#include <string_view>

std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);

// The system's message for a GetLastError code (FormatMessageW), without
// its line end, or "error N" when the system has no text for it. Never
// the system's text for 0, which says success: a failure reported with
// code 0 says that the system gave no reason.
std::string SystemErrorText(unsigned long error);
