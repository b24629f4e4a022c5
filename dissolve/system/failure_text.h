// The wording of a failed system operation, shared by every implementation
// of the system layer so that both builds report alike. Every text is one
// sentence: it starts with a capital letter and ends in a full stop.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "dissolve/runtime_error.h"

// Cannot <action> <what> "<path>": <reason>.
RuntimeError SystemFailure(std::string_view action, std::string_view what, const std::string& path,
                           std::string_view reason);

// <What> "<path>" is not a regular file.
RuntimeError NotARegularFile(std::string_view what, const std::string& path);

// <What> "<path>" is locked by another program, which has held it for
// <seconds> seconds.
RuntimeError LockedByAnother(std::string_view what, const std::string& path, int seconds);

// A wait in whole seconds, for the texts above.
inline int WholeSeconds(std::chrono::milliseconds wait) {
    return static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(wait).count());
}
