/*
 * Runs an Xvfb child process, learns its display number through a pipe, opens one Xlib connection
 * to it and, if asked, starts a window manager there. The steps depend on each other: the number
 * gives the display name, the name gives the connection and the programs' environment, and the
 * connection is what shows whether the manager is at work. That last check maps a small trial
 * window and sees whether it gets a frame; the constructor and wait_for_window_manager share it. A
 * server or manager that does not come up in time ends construction with an exception carrying its
 * log.
 */
#include "tests/e2e/harness/x_server.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <stdexcept>

#include "tests/e2e/harness/poll.h"

namespace e2e {
namespace {

// Bounds each wait on its own, not the constructor as a whole: the display number, the manager's
// announcement and its first framed window may each take this long.
constexpr auto kStartTimeout = 10s;

// Reads the display number Xvfb writes to its -displayfd pipe once it accepts
// connections.
std::string ReadDisplayNumber(int fd) {
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    // The number can arrive in pieces, "1" and then "2\n" for display 12, so the newline marks it
    // as complete.
    while (text.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready{fd, POLLIN, 0};
        // The count is tested before poll sees it, because poll takes a negative timeout as "wait
        // forever".
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) break;
        char chunk[16];
        const ssize_t got = read(fd, chunk, sizeof chunk);
        // Zero is end of file: Xvfb has exited, and there is no point in waiting out the rest of
        // the time.
        if (got <= 0) break;
        text.append(chunk, static_cast<std::size_t>(got));
    }
    // Digits without a newline may be half a number, so they count as no answer.
    if (text.find('\n') == std::string::npos) return {};
    return text.substr(0, text.find('\n'));
}

// A window manager may announce itself before it handles map requests, and
// drop the ones that come in between (openbox does); a window of our own
// that it frames shows it is ready.
bool ManagesANewWindow(Display* display) {
    const Window root = DefaultRootWindow(display);
    const Window trial = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
    // Not given the focus, which would take it from the window under test.
    XWMHints* hints = XAllocWMHints();
    hints->flags = InputHint;
    hints->input = False;
    XSetWMHints(display, trial, hints);
    XFree(hints);
    // A user time of 0 asks the manager not to focus the window on mapping. It is a long because
    // Xlib takes 32-bit property items as longs, also where a long has 64 bits.
    const long never = 0;
    XChangeProperty(display, trial, XInternAtom(display, "_NET_WM_USER_TIME", False), XA_CARDINAL,
                    32, PropModeReplace, reinterpret_cast<const unsigned char*>(&never), 1);
    XMapWindow(display, trial);
    // A manager that frames a window makes it a child of the frame, so its parent stops being the
    // root. A dropped map request is not repeated, hence the short wait here and a fresh trial
    // window from the callers' own polling.
    const bool framed = PollUntil(
        [&] {
            // parent starts as root so that a failed query reads as "not framed".
            Window root_of, parent = root, *children = nullptr;
            unsigned int count = 0;
            XQueryTree(display, trial, &root_of, &parent, &children, &count);
            if (children) XFree(children);
            return parent != root;
        },
        200ms);
    // The sync makes the server carry out the destruction before this returns, so no trial window
    // is left on the screen for a test to find.
    XDestroyWindow(display, trial);
    XSync(display, False);
    return framed;
}

struct ManagerCommand {
    std::vector<std::string> argv;
    std::vector<std::string> environment;  // more than the server's
};

// There is no default label, so a compiler that warns about switches can point out a manager added
// without a command.
ManagerCommand CommandOf(WindowManager manager) {
    switch (manager) {
        case WindowManager::Openbox:
            return {{"/usr/bin/openbox", "--sm-disable"}, {}};
        case WindowManager::Fluxbox:
            return {{"/usr/bin/fluxbox"}, {}};
        case WindowManager::Icewm:
            return {{"/usr/bin/icewm"}, {}};
        case WindowManager::Xfwm4:
            // Its settings come from xfconfd on the session bus; no
            // accessibility bus for GTK to start as well.
            return {{"/usr/bin/dbus-run-session", "--", "/usr/bin/xfwm4", "--compositor=off",
                     "--sm-client-disable"},
                    {"NO_AT_BRIDGE=1"}};
    }
    return {};
}

}  // namespace

// The name is also the stem of the manager's log file, "icewm" giving icewm.log, so it has to be
// fit for a file name.
const char* NameOf(WindowManager manager) {
    switch (manager) {
        case WindowManager::Openbox:
            return "openbox";
        case WindowManager::Fluxbox:
            return "fluxbox";
        case WindowManager::Icewm:
            return "icewm";
        case WindowManager::Xfwm4:
            return "xfwm4";
    }
    return "";
}

XServer::XServer(XServerOptions options) {
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) throw std::runtime_error("cannot make a pipe for Xvfb");
    fcntl(pipe_ends[0], F_SETFD, FD_CLOEXEC);  // the write end is for Xvfb to inherit
    // Xvfb gets the descriptor as a number in its arguments and inherits it under that same
    // number.
    std::vector<std::string> argv = {"/usr/bin/Xvfb", "-displayfd", std::to_string(pipe_ends[1]),
                                     "-noreset",      "-nolisten",  "tcp",
                                     "-screen",       "0",          "1024x768x24"};
    argv.insert(argv.end(), options.server_arguments.begin(), options.server_arguments.end());
    // The pipe ends are plain integers that no object closes, so a failed launch has to close both
    // here.
    try {
        xvfb_ = std::make_unique<Process>(LaunchOptions{
            .argv = argv,
            .environment = {"PATH=/usr/bin:/bin"},
            .stderr_file = home_ / "xvfb.log",
        });
    } catch (...) {
        close(pipe_ends[0]);
        close(pipe_ends[1]);
        throw;
    }
    // Closed before reading: while this process held a write end too, the death of Xvfb would not
    // show as end of file, and the read would wait for the full timeout.
    close(pipe_ends[1]);
    const std::string number = ReadDisplayNumber(pipe_ends[0]);
    close(pipe_ends[0]);
    if (number.empty())
        throw std::runtime_error("Xvfb did not report a display within 10 s: " +
                                 xvfb_->stderr_text());
    display_name_ = ":" + number;
    display_ = XOpenDisplay(display_name_.c_str());
    if (!display_) throw std::runtime_error("cannot connect to Xvfb at " + display_name_);
    // Comes last because it needs both display_name_, for the manager's environment, and display_,
    // to watch it take over.
    if (options.window_manager) start_window_manager(options.manager);
}

// The server goes last, so the connection is closed and the manager ended while there is still a
// display behind them.
XServer::~XServer() {
    if (display_) XCloseDisplay(display_);
    if (window_manager_) window_manager_->terminate(2s);
    if (xvfb_) xvfb_->terminate(2s);  // SIGTERM first: Xvfb removes its lock file
}

// ManagesANewWindow spends up to 200 ms on a window before it gives up, so the outer poll is
// passed 0ms.
bool XServer::wait_for_window_manager() const {
    return !window_manager_ ||
           PollUntil([&] { return ManagesANewWindow(display_); }, kStartTimeout, 0ms);
}

// `extra` is appended without a check for names already present, so repeating HOME, say, leaves
// two entries. The window manager is started with this environment as well and shares the private
// home.
std::vector<std::string> XServer::environment(const std::vector<std::string>& extra) const {
    std::vector<std::string> environment = {
        "DISPLAY=" + display_name_,
        "HOME=" + home_.path().string(),
        "XDG_CACHE_HOME=" + (home_ / "cache").string(),
        "XDG_CONFIG_HOME=" + (home_ / "config").string(),
        "PATH=/usr/bin:/bin",
    };
    environment.insert(environment.end(), extra.begin(), extra.end());
    return environment;
}

void XServer::start_window_manager(WindowManager manager) {
    const ManagerCommand command = CommandOf(manager);
    const std::string name = NameOf(manager);
    window_manager_ = std::make_unique<Process>(LaunchOptions{
        .argv = command.argv,
        .environment = environment(command.environment),
        .stderr_file = home_ / (name + ".log"),
    });
    // A manager announces itself on the root and owns the WM_S0 selection.
    const Atom selection = XInternAtom(display_, "WM_S0", False);
    const Atom check = XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", False);
    // The announcement comes first and the trial window second, since a manager can announce
    // itself before it handles map requests.
    const bool managing = PollUntil(
        [&] {
            Atom type;
            int format;
            unsigned long count, after;
            unsigned char* data = nullptr;
            // A missing property still returns Success, with a count of 0, so the count is what
            // tells whether the manager has set it.
            const bool announced = XGetWindowProperty(display_, DefaultRootWindow(display_), check,
                                                      0, 1, False, AnyPropertyType, &type, &format,
                                                      &count, &after, &data) == Success &&
                                   count == 1;
            if (data) XFree(data);
            // fluxbox announces itself without taking the selection.
            return announced && (XGetSelectionOwner(display_, selection) != None ||
                                 manager == WindowManager::Fluxbox);
        },
        kStartTimeout);
    if (!managing || !PollUntil([&] { return ManagesANewWindow(display_); }, kStartTimeout, 0ms))
        throw std::runtime_error(
            name + " did not take over the screen: " + window_manager_->stderr_text());
}

}  // namespace e2e
