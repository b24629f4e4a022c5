/*
 * Builds the log lines a test may accept, without asking the program under test. ExpectedLogLines
 * walks the seconds of a time span, has FormatInLocale turn each into texts and ExpectedLogLine
 * set them in columns. CompileGermanLocale must run before texts are asked for in a locale that
 * only its folder holds.
 */
#include "tests/e2e/backup_expected_line.h"

#include <locale.h>
#include <sys/wait.h>

#include <cstdlib>
#include <stdexcept>

namespace e2e {

std::string ExpectedLogLine(const std::string& date, const std::string& time) {
    // Fourteen characters from column 29 fill up to column 42, the last before "at". An
    // 8-character date ends at 36 and is padded with six blanks.
    if (date.size() > 14)
        throw std::runtime_error("date \"" + date + "\" does not end before column 43");
    std::string line = "Your last backup was on";  // columns 1 to 23
    line.resize(28, ' ');
    line += date;  // column 29
    line.resize(42, ' ');
    line += "at";  // column 43
    line.resize(56, ' ');
    line += time;  // column 57
    return line + "\r\n";
}

ClockTexts FormatInLocale(std::time_t moment, const std::string& locale_name) {
    const locale_t locale =
        newlocale(LC_TIME_MASK, locale_name.c_str(), static_cast<locale_t>(nullptr));
    if (!locale) throw std::runtime_error("no locale " + locale_name);
    std::tm local{};
    localtime_r(&moment, &local);
    char date[128], time[128];
    // strftime_l returns 0 when the text does not fit. The result is kept until the locale is
    // freed, so the throw below leaks nothing.
    const bool formatted = strftime_l(date, sizeof date, "%x", &local, locale) > 0 &&
                           strftime_l(time, sizeof time, "%X", &local, locale) > 0;
    freelocale(locale);
    if (!formatted) throw std::runtime_error("cannot format the clock in " + locale_name);
    return {date, time};
}

std::set<std::string> ExpectedLogLines(std::time_t first, std::time_t last,
                                       const std::string& locale_name) {
    std::set<std::string> lines;
    // Seconds with equal texts merge in the set, and a first later than last gives an empty one.
    for (std::time_t moment = first; moment <= last; ++moment) {
        const ClockTexts texts = FormatInLocale(moment, locale_name);
        lines.insert(ExpectedLogLine(texts.date, texts.time));
    }
    return lines;
}

void CompileGermanLocale(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    const std::string command =
        "/usr/bin/localedef -i de_DE -f UTF-8 '" + (folder / kGermanLocale).string() + "'";
    const int status = std::system(command.c_str());
    // Status 1 means warnings only; the locale is then made all the same.
    const bool made = status != -1 && WIFEXITED(status) && WEXITSTATUS(status) <= 1 &&
                      std::filesystem::exists(folder / kGermanLocale / "LC_TIME");
    if (!made)
        throw std::runtime_error("localedef could not compile de_DE.UTF-8 into " + folder.string());
    // Reached only after a successful compile, so a failure leaves LOCPATH as it was; the 1
    // replaces an earlier value.
    setenv("LOCPATH", folder.c_str(), 1);
}

}  // namespace e2e
