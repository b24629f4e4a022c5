// The local date and time in the user's forms, as the backup log records
// them. Part of the system layer: each build links one implementation
// (posix/ or win32/).
#pragma once

#include <ctime>
#include <string>

// Text in the encoding the log is written in: the LC_TIME locale's on
// POSIX, the ANSI code page on Windows.
struct ClockText {
    std::string date;
    std::string time;
    bool utf8 = false;  // that encoding is UTF-8, whose characters take several bytes
};

// One reading of the clock as local time (the fields of std::tm that the
// calendar uses: year, month, day, hour, minute, second, weekday). Throws
// RuntimeError if the clock cannot be read or converted.
std::tm ReadLocalClock();

// A reading in the user's short date form and time of day form (hours,
// minutes, seconds): on POSIX strftime's %x and %X of the LC_TIME locale in
// effect (the program's main sets it from the user's settings with
// setlocale(LC_TIME, "")); on Windows GetDateFormat's short date and
// GetTimeFormat of the user's locale. Throws RuntimeError when a form cannot
// be made.
ClockText FormatClock(const std::tm& reading);
