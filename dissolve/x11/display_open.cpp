#include "dissolve/x11/display_open.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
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
#include "dissolve/x11/setup_probe.h"

namespace toolkit::x11 {

namespace {

// 0 when a local socket at `path` (abstract when it starts with '@') takes
// a connection, which `fd` then holds; the errno of the failure otherwise.
int TryConnect(const std::string& path, UniqueFd& fd) {
    fd = UniqueFd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!fd) return errno;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return ENAMETOOLONG;
    std::memcpy(address.sun_path, path.data(), path.size());
    if (path[0] == '@') address.sun_path[0] = '\0';
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size());
    return connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), length) == 0 ? 0 : errno;
}

// XCB writes the reason of a refused connection on standard error before
// it returns; for the time of the call, standard error goes nowhere.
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

    // Where standard error really goes meanwhile.
    int real() const { return saved_ ? saved_.get() : 2; }

private:
    UniqueFd saved_;
};

// What the set-up's timer writes as it ends the program, and where: set
// by `GiveUpWith` for the opens that follow.
const char* give_up_report = "";
std::size_t give_up_length = 0;
int give_up_fd = 2;

// `report` must live as long as the opens it is for.
void GiveUpWith(const std::string& report, int report_fd) {
    give_up_report = report.c_str();
    give_up_length = report.size();
    give_up_fd = report_fd;
}

extern "C" void GiveUpOnSetUp(int) {
    (void)!write(give_up_fd, give_up_report, give_up_length);
    _exit(1);
}

// A connection whose set-up the server completed, with the screen the name
// asks for; null when it did not, or has no such screen. Given up on after
// `kSetUpTimeout`: XCB has no timeout of its own for a server that never
// answers. Then the timer's signal writes the report `GiveUpWith` set and
// ends the program with status 1, as a display that cannot be opened does;
// nothing is there yet to be closed or saved. On this thread, with no
// thread started: that would cost a start more than the whole set-up does.
xcb_connection_t* OpenWithin(const std::string& name, int* screen) {
    struct sigaction give_up {};
    struct sigaction previous {};
    give_up.sa_handler = GiveUpOnSetUp;
    sigemptyset(&give_up.sa_mask);
    sigaction(SIGALRM, &give_up, &previous);
    // A server that hangs up before XCB has written its set-up gives EPIPE,
    // not a SIGPIPE that would end the program without a word: the signal
    // is held, and one raised meanwhile is taken off before it is let go.
    sigset_t broken_pipe;
    sigset_t mask;
    sigemptyset(&broken_pipe);
    sigaddset(&broken_pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &broken_pipe, &mask);
    alarm(static_cast<unsigned>(kSetUpTimeout.count()));
    xcb_connection_t* connection = xcb_connect(name.c_str(), screen);
    alarm(0);
    sigaction(SIGALRM, &previous, nullptr);
    const timespec no_wait{0, 0};
    while (sigtimedwait(&broken_pipe, nullptr, &no_wait) == SIGPIPE) {
    }
    pthread_sigmask(SIG_SETMASK, &mask, nullptr);
    if (xcb_connection_has_error(connection) ||
        *screen >= xcb_setup_roots_length(xcb_get_setup(connection))) {
        xcb_disconnect(connection);
        return nullptr;
    }
    return connection;
}

// What a program says when the set-up outlasts its time.
std::string SetUpTimedOut(const std::string& name) {
    return Sentence(std::string("cannot open the display \"") + name +
                    "\": the X server there took the connection but did not complete its "
                    "set-up within " +
                    std::to_string(kSetUpTimeout.count()) + " seconds") +
           "\n";
}

// How long the server's answer to a set-up of our own may take, once XCB
// has failed to connect.
constexpr std::chrono::seconds kProbeTimeout{2};

// The limit of open files, for a report.
std::string OpenFileLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return "";
    return " (the limit of open files, ulimit -n, is " + std::to_string(limit.rlim_cur) + ")";
}

// The screen a display name asks for after its number, as in ":0.1", or -1.
int ScreenOf(const std::string& name, std::size_t colon) {
    const std::size_t dot = name.find('.', colon);
    if (dot == std::string::npos || dot + 1 == name.size()) return -1;
    return std::atoi(name.c_str() + dot + 1);
}

// The number of screens of the server at `display` (a name without a
// screen), or 0 when it cannot be asked.
int ScreensOf(const std::string& display) {
    int screen = 0;
    xcb_connection_t* opened = OpenWithin(display, &screen);
    if (!opened) return 0;
    const int screens = xcb_setup_roots_length(xcb_get_setup(opened));
    xcb_disconnect(opened);
    return screens;
}

// The reason the server gives for refusing a connection, or what else it
// does in place of an answer.
std::string WhatTheServerSays(int connection, const std::string& socket_path) {
    const SetUpAnswer answer = ProbeSetUp(connection, kProbeTimeout);
    switch (answer.kind) {
        case SetUpAnswer::Kind::Refused:
            if (!answer.reason.empty())
                return "the X server refused the connection: " + answer.reason;
            break;
        case SetUpAnswer::Kind::NotX:
            return "what listens at " + socket_path + " does not answer as an X server does";
        case SetUpAnswer::Kind::Silent:
            return "the X server there took the connection but did not answer its set-up";
        default:
            break;
    }
    return "the X server refused the connection (this user may not be authorised to use it)";
}

// Why a display of this name could not be opened, found by trying its
// socket ourselves: "no X server listens at ..." and the like.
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
    UniqueFd connection;
    int error = TryConnect("@" + socket_path, connection);
    if (error != 0 && error != EMFILE && error != ENFILE)
        error = TryConnect(socket_path, connection);
    if (error == EMFILE || error == ENFILE)
        return "no file descriptor is left to connect with" +
               (error == EMFILE ? OpenFileLimit() : std::string(" (the system's table is full)"));
    if (error == ENOENT || error == ECONNREFUSED)
        return "no X server is running there (nothing listens at " + socket_path + ")";
    if (error != 0)
        return "its socket " + socket_path + " cannot be reached: " + std::strerror(error);
    const int screen = ScreenOf(name, colon);
    if (screen > 0) {
        const int screens = ScreensOf(name.substr(0, name.find('.', colon)));
        if (screens > 0 && screen >= screens)
            return "the X server there has no screen " + std::to_string(screen) + " (" +
                   (screens == 1 ? std::string("its only screen is 0")
                                 : "its screens are 0 to " + std::to_string(screens - 1)) +
                   ")";
    }
    return WhatTheServerSays(connection.get(), socket_path);
}

}  // namespace

OpenedDisplay OpenDisplay() {
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name)
        throw RuntimeError(
            "No display: DISPLAY is not set, so there is no X server to show the window on.");
    const std::string timed_out = SetUpTimedOut(name);
    int screen = 0;
    xcb_connection_t* connection = nullptr;
    std::string why;
    {
        // Also while finding out why: the tries make the same noise.
        const QuietStandardError quiet;
        GiveUpWith(timed_out, quiet.real());
        connection = OpenWithin(name, &screen);
        if (!connection) why = WhyNotOpened(name);
    }
    if (!connection)
        throw RuntimeError(
            Sentence(std::string("cannot open the display \"") + name + "\": " + why));
    return {connection, screen, name};
}

}  // namespace toolkit::x11
