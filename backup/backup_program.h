// Starting the outside backup program.
#pragma once

#include <string>

// Starts the program at a native path as a new process, without a shell and
// without waiting for it, and returns its process id. The program gets our
// environment and standard streams but none of our other files, an empty
// signal mask and every signal at its default action. A missing or not
// executable program is a RuntimeError naming the path and the reason, and
// then nothing has been started.
long StartBackupProgram(const std::string& native_path);
