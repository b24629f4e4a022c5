// X protocol errors of our own requests. Xlib reports them through one
// handler for the whole process (it takes no user data). An error of a
// request made while a trap lives is the trap's to judge; any other is
// written to standard error with the request that caused it, and the
// program goes on, as the request only failed to change the screen.
#pragma once

#include <X11/Xlib.h>

namespace toolkit::x11 {

// Installs the handler of protocol errors and the one that reports a lost
// connection in plain words.
void InstallErrorHandlers();

// Traps the errors of the requests made on `display` from now on while it
// lives; one trap at a time. Only errors that arrive while it lives are
// trapped, as clean() makes sure of for the requests before it.
class ErrorTrap {
public:
    explicit ErrorTrap(::Display* display);
    ~ErrorTrap();
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;
    // True when no request since the trap was set failed; waits for the
    // server's answer.
    bool clean() const;

private:
    ::Display* display_;
    unsigned long errors_before_;
};

}  // namespace toolkit::x11
