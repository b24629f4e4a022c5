// The one fatal path of both programs: make the platform, run the window,
// and turn any run-time error into a report and exit status 1.
#pragma once

#include <functional>

#include "dissolve/toolkit/toolkit.h"

// Runs `program` on this build's platform and returns the exit status.
int RunDissolveProgram(const std::function<int(toolkit::Platform&)>& program);
