#include "dissolve/system/clock.h"

#include "dissolve/runtime_error.h"

#include <cerrno>
#include <cstring>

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
            throw RuntimeError(std::string("the locale's ") + conversion +
                               " form of the clock is longer than 64 KiB");
        text.resize(text.size() * 2);
    }
}

}  // namespace

std::tm ReadLocalClock() {
    std::time_t now = std::time(nullptr);
    if (now == static_cast<std::time_t>(-1))
        throw RuntimeError(std::string("cannot read the clock: ") + std::strerror(errno));
    tzset();
    std::tm reading{};
    if (!localtime_r(&now, &reading))
        throw RuntimeError(std::string("cannot turn the clock's reading into local time: ") +
                           std::strerror(errno));
    return reading;
}

ClockText FormatClock(const std::tm& reading) {
    return {Format("%x", reading), Format("%X", reading)};
}
