#include "dissolve/x11/x11_errors.h"

#include <cstdio>
#include <string>

namespace toolkit::x11 {

namespace {

// The live trap: its display, the serial of its first request, and how many
// errors it caught.
::Display* trap_display = nullptr;
unsigned long trap_first_serial = 0;
unsigned long trapped_errors = 0;

bool Trapped(::Display* display, const XErrorEvent& error) {
    return display == trap_display && error.serial >= trap_first_serial;
}

// The request as Xlib's error database names it, as "X_MapWindow"; the
// numbers alone for a request of an extension, which the database does not
// name.
std::string RequestName(::Display* display, const XErrorEvent& error) {
    const std::string major = std::to_string(error.request_code);
    char name[128] = "";
    XGetErrorDatabaseText(display, "XRequest", major.c_str(), "", name, sizeof name);
    if (name[0] != '\0') return name;
    return "extension request " + major + "." + std::to_string(error.minor_code);
}

int ReportError(::Display* display, XErrorEvent* error) {
    if (Trapped(display, *error)) {
        ++trapped_errors;
        return 0;
    }
    char text[256] = "";
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr,
                 "display \"%s\": the X server refused a request: %s (%s, resource 0x%lx, "
                 "serial %lu)\n",
                 DisplayString(display), text, RequestName(display, *error).c_str(),
                 error->resourceid, error->serial);
    std::fflush(stderr);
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
    XSetErrorHandler(ReportError);
    XSetIOErrorHandler(ReportLostConnection);
}

ErrorTrap::ErrorTrap(::Display* display) : display_(display), errors_before_(trapped_errors) {
    trap_display = display;
    trap_first_serial = NextRequest(display);
}

ErrorTrap::~ErrorTrap() {
    trap_display = nullptr;
}

bool ErrorTrap::clean() const {
    XSync(display_, False);
    return trapped_errors == errors_before_;
}

}  // namespace toolkit::x11
