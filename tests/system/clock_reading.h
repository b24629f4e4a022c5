// A reading of the local clock at a given moment, as the clock tests feed
// FormatClock.
#pragma once

#include <ctime>

inline std::tm ClockReading(int year, int month, int day, int hour, int minute, int second) {
    std::tm reading{};
    reading.tm_year = year - 1900;
    reading.tm_mon = month - 1;
    reading.tm_mday = day;
    reading.tm_hour = hour;
    reading.tm_min = minute;
    reading.tm_sec = second;
    reading.tm_isdst = -1;
    std::mktime(&reading);  // fills in the weekday and the day of the year
    return reading;
}
