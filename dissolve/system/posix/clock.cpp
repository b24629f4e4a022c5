#include "dissolve/system/clock.h"

#include "dissolve/runtime_error.h"

#include <cerrno>
#include <cstring>
#include <langinfo.h>

namespace {

std::string Format(const char* conversion, const std::tm& reading) {
    // strftime returns 0 both for "too small" and for an empty result; a
    // leading blank makes 0 mean only the first, and is cut off again.
    std::string format = std::string(" ") + conversion;
    std::string text(8, '\0');
    for (;;) {
        std::size_t length = std::strftime(text.data(), text.size(), format.c_str(), &reading);
        if (length > 0) return text.substr(1, length - 1);
        if (text.size() >= 64 * 1024)
            throw RuntimeError(std::string("The locale's ") + conversion +
                               " form of the clock is longer than 64 KiB.");
        text.resize(text.size() * 2);
    }
}

// Whether the LC_TIME locale in effect writes UTF-8: the character set of
// its own data (glibc's _NL_TIME_CODESET), not that of LC_CTYPE, which the
// programs leave at "C".
bool TimeLocaleIsUtf8() {
    const char* codeset = nl_langinfo(_NL_TIME_CODESET);
    return codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
}

}  // namespace

std::tm ReadLocalClock() {
    std::time_t now = std::time(nullptr);
    if (now == static_cast<std::time_t>(-1))
        throw RuntimeError(Sentence(std::string("cannot read the clock: ") + std::strerror(errno)));
    tzset();
    std::tm reading{};
    if (!localtime_r(&now, &reading))
        throw RuntimeError(
            Sentence(std::string("cannot turn the clock's reading into local time: ") +
                     std::strerror(errno)));
    return reading;
}

ClockText FormatClock(const std::tm& reading) {
    return {Format("%x", reading), Format("%X", reading), TimeLocaleIsUtf8()};
}
