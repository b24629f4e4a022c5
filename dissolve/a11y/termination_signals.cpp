#include "dissolve/a11y/termination_signals.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cstring>

namespace a11y {

namespace {

constexpr std::array<int, 3> kSignals{SIGTERM, SIGINT, SIGHUP};

// What the handler reads: set once before the handlers, never changed after.
struct SocketSearch {
    char prefix[sizeof(sockaddr_un::sun_path)] = {};  // "<runtime>/at-spi2-"
    std::size_t prefix_length = 0;
    int descriptor_limit = 0;
};

SocketSearch search;

// The bridge listens on "<runtime>/at-spi2-socket-<pid>", or on
// "<runtime>/at-spi2-XXXXXX/socket" in a folder of its own; it makes the
// socket only once a tool asks for it. Its descriptors name it.
void RemoveBridgeSocket() {
    for (int fd = 0; fd < search.descriptor_limit; ++fd) {
        sockaddr_un address{};
        socklen_t length = sizeof address;
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
            address.sun_family != AF_UNIX ||
            std::strncmp(address.sun_path, search.prefix, search.prefix_length) != 0)
            continue;
        address.sun_path[sizeof address.sun_path - 1] = '\0';
        unlink(address.sun_path);
        if (char* folder_end = std::strchr(address.sun_path + search.prefix_length, '/')) {
            *folder_end = '\0';
            rmdir(address.sun_path);
        }
        return;
    }
}

void OnSignal(int signal) {
    RemoveBridgeSocket();
    // Blocked while its handler runs: delivered, with its default, on return.
    ::signal(signal, SIG_DFL);
    raise(signal);
}

}  // namespace

void EndOnTerminationSignals(const char* runtime_folder) {
    const std::size_t folder_length = std::strlen(runtime_folder);
    constexpr const char kName[] = "/at-spi2-";
    if (folder_length + sizeof kName > sizeof search.prefix) return;
    std::memcpy(search.prefix, runtime_folder, folder_length);
    std::memcpy(search.prefix + folder_length, kName, sizeof kName);
    search.prefix_length = folder_length + sizeof kName - 1;
    rlimit limit{};
    search.descriptor_limit = getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < 65536
                                  ? static_cast<int>(limit.rlim_cur)
                                  : 65536;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    for (const int signal : kSignals) {
        struct sigaction previous {};
        sigaction(signal, nullptr, &previous);
        if (previous.sa_handler != SIG_IGN) sigaction(signal, &action, nullptr);
    }
}

}  // namespace a11y
