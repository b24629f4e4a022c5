// What the backup log line must be, worked out by the tests on their own:
// the date and time texts of a locale for each second the clock may have
// read, laid out in the log's print zones.
#pragma once

#include <ctime>
#include <filesystem>
#include <set>
#include <string>

namespace e2e {

// "Your last backup was on" at column 1, the date at 29, "at" at 43, the
// time at 57, blanks between, CR LF at the end. Throws when the date is too
// long to end before column 43, where the layout would differ.
std::string ExpectedLogLine(const std::string& date, const std::string& time);

// A locale's short date (%x) and time (%X) of a moment, local time.
struct ClockTexts {
    std::string date;
    std::string time;
};
ClockTexts FormatInLocale(std::time_t moment, const std::string& locale_name);

// The lines for every second from `first` to `last`, both included.
std::set<std::string> ExpectedLogLines(std::time_t first, std::time_t last,
                                       const std::string& locale_name);

// Compiles de_DE in UTF-8 into `folder` with localedef, and points this
// process's LOCPATH there so that FormatInLocale finds it too. Throws when
// localedef fails.
void CompileGermanLocale(const std::filesystem::path& folder);
inline constexpr const char* kGermanLocale = "de_DE.UTF-8";

}  // namespace e2e
