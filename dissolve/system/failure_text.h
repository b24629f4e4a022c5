// The wording of a failed system operation, shared by every implementation
// of the system layer so that both builds report alike.
#pragma once

#include <string>
#include <string_view>

#include "dissolve/runtime_error.h"

// cannot <action> <what> "<path>": <reason>
RuntimeError SystemFailure(std::string_view action, std::string_view what, const std::string& path,
                           std::string_view reason);

// <what> "<path>" is not a regular file
RuntimeError NotARegularFile(std::string_view what, const std::string& path);
