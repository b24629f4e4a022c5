// Starting another program. Part of the system layer: each build links one
// implementation (posix/ or win32/).
#pragma once

#include <string>
#include <string_view>

// Starts the program at a native path (UTF-8) as a new process, never
// through a shell, and does not wait for it; on Windows its window is shown
// normally. It gets no arguments and none of our files but the standard
// streams; on POSIX also an empty signal mask and every signal at its
// default action. Returns the system's id of the new process. `what` names
// the program for the user, as in "the backup program". When it cannot be
// started nothing is left running, and a RuntimeError says
//   cannot start <what> "<path>": <the system's reason>
// where a script whose "#!" interpreter is missing names the interpreter.
long StartProgram(const std::string& native_path, std::string_view what);
