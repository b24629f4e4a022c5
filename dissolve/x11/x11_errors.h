// X protocol errors of our own requests. Xlib reports them through one
// handler for the whole process (it takes no user data); ours counts them
// instead of printing and exiting, and a trap tells whether requests made
// while it lived failed.
#pragma once

#include <X11/Xlib.h>

namespace toolkit::x11 {

// Installs the handler that counts errors and the one that reports a lost
// connection in plain words.
void InstallErrorHandlers();

class ErrorTrap {
public:
    explicit ErrorTrap(::Display* display);
    // True when no request since the trap was set failed; waits for the
    // server's answer.
    bool clean() const;

private:
    ::Display* display_;
    unsigned long errors_before_;
};

}  // namespace toolkit::x11
