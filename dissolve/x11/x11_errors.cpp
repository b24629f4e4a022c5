#include "dissolve/x11/x11_errors.h"

#include <cstdio>

namespace toolkit::x11 {

namespace {

unsigned long error_count = 0;

int CountError(::Display*, XErrorEvent*) {
    ++error_count;
    return 0;
}

// Xlib ends the process after this returns.
int ReportLostConnection(::Display* display) {
    std::fprintf(stderr, "display \"%s\": the connection to the X server was lost\n",
                 DisplayString(display));
    return 0;
}

}  // namespace

void InstallErrorHandlers() {
    XSetErrorHandler(CountError);
    XSetIOErrorHandler(ReportLostConnection);
}

ErrorTrap::ErrorTrap(::Display* display) : display_(display), errors_before_(error_count) {}

bool ErrorTrap::clean() const {
    XSync(display_, False);
    return error_count == errors_before_;
}

}  // namespace toolkit::x11
