// The date and time of the log line, from one reading of the clock so that
// a line written at midnight cannot pair one day's date with the next day's
// time.
#pragma once

#include <ctime>
#include <string>

struct ClockText {
    std::string date;
    std::string time;
};

// One reading of the clock as local time. Throws RuntimeError if the clock
// cannot be read or converted.
std::tm ReadLocalClock();

// The reading in the short date form (strftime %x) and the time of day form
// (%X) of the LC_TIME locale in effect: the program's main sets it from the
// user's settings with setlocale(LC_TIME, "").
ClockText FormatClock(const std::tm& reading);
