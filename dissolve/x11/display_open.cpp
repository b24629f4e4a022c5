#include "dissolve/x11/display_open.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "dissolve/runtime_error.h"
#include "dissolve/system/posix/unique_fd.h"

namespace toolkit::x11 {

namespace {

// 0 when a local socket at `path` (abstract when it starts with '@') takes
// a connection; the errno of the failure otherwise.
int TryConnect(const std::string& path) {
    const UniqueFd fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!fd) return errno;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return ENAMETOOLONG;
    std::memcpy(address.sun_path, path.data(), path.size());
    if (path[0] == '@') address.sun_path[0] = '\0';
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size());
    return connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), length) == 0 ? 0 : errno;
}

// Xlib reports a refused connection on standard error before it returns;
// for the time of the call, standard error goes nowhere.
class QuietStandardError {
public:
    QuietStandardError() : saved_(fcntl(2, F_DUPFD_CLOEXEC, 3)) {
        const UniqueFd null(open("/dev/null", O_WRONLY | O_CLOEXEC));
        if (saved_ && null) dup2(null.get(), 2);
    }
    ~QuietStandardError() {
        if (saved_) dup2(saved_.get(), 2);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    UniqueFd saved_;
};

}  // namespace

std::string WhyNotOpened(const std::string& name) {
    const std::size_t colon = name.rfind(':');
    if (colon == std::string::npos || colon + 1 == name.size() ||
        !std::isdigit(static_cast<unsigned char>(name[colon + 1])))
        return "that is not a display name (host:number)";
    const std::string host = name.substr(0, colon);
    const std::string number = name.substr(colon + 1, name.find('.', colon) - colon - 1);
    if (!host.empty() && host != "unix")
        return "the X server on " + host + " (TCP port " +
               std::to_string(6000 + std::atoi(number.c_str())) +
               ") could not be reached or refused the connection";
    const std::string socket_path = "/tmp/.X11-unix/X" + number;
    int error = TryConnect("@" + socket_path);
    if (error != 0) error = TryConnect(socket_path);
    if (error == 0)
        return "the X server refused the connection (this user may not be authorised to use it)";
    if (error == ENOENT || error == ECONNREFUSED)
        return "no X server is running there (nothing listens at " + socket_path + ")";
    return "its socket " + socket_path + " cannot be reached: " + std::strerror(error);
}

::Display* OpenDisplay() {
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name)
        throw RuntimeError(
            "no display: DISPLAY is not set, so there is no X server to show the window on");
    ::Display* display = nullptr;
    {
        const QuietStandardError quiet;
        display = XOpenDisplay(name);
    }
    if (!display)
        throw RuntimeError(std::string("cannot open the display \"") + name +
                           "\": " + WhyNotOpened(name));
    return display;
}

}  // namespace toolkit::x11
