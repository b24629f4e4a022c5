#include "dissolve/x11/setup_probe.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <vector>

namespace toolkit::x11 {

namespace {

// The X protocol's connection set-up: byte order (little-endian), protocol
// 11.0, no authorisation.
constexpr unsigned char kSetUpRequest[12] = {'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};
// The answer's first byte, after 0 for a refusal.
constexpr unsigned char kSuccess = 1;
constexpr unsigned char kAuthenticate = 2;

// Reads exactly `size` bytes by the deadline; false when the peer hung up,
// failed or stayed silent (`silent` then tells which).
bool ReadAll(int fd, unsigned char* into, std::size_t size,
             std::chrono::steady_clock::time_point deadline, bool& silent) {
    std::size_t got = 0;
    while (got < size) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd readable{fd, POLLIN, 0};
        const int ready = poll(&readable, 1, static_cast<int>(std::max<long>(0, left.count())));
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0) {
            silent = true;
            return false;
        }
        const ssize_t read_now = ready < 0 ? -1 : recv(fd, into + got, size - got, 0);
        if (read_now < 0 && errno == EINTR) continue;
        if (read_now <= 0) return false;
        got += static_cast<std::size_t>(read_now);
    }
    return true;
}

}  // namespace

SetUpAnswer ProbeSetUp(int fd, std::chrono::milliseconds timeout) {
    using Kind = SetUpAnswer::Kind;
    // A server may answer, refusing, and hang up before it has read the
    // request, which then cannot be sent: its answer is read all the same.
    (void)!send(fd, kSetUpRequest, sizeof kSetUpRequest, MSG_NOSIGNAL);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // status, reason length, protocol version (4 bytes), then the length of
    // what follows in 4-byte units.
    unsigned char head[8];
    bool silent = false;
    if (!ReadAll(fd, head, sizeof head, deadline, silent))
        return {silent ? Kind::Silent : Kind::NotX, ""};
    const unsigned major = head[2] | head[3] << 8;
    if (head[0] > kAuthenticate || (head[0] != kAuthenticate && major != 11))
        return {Kind::NotX, ""};
    if (head[0] == kSuccess) return {Kind::Accepted, ""};
    if (head[0] == kAuthenticate) return {Kind::Authenticate, ""};
    // Refused: the reason follows, padded to 4 bytes.
    std::vector<unsigned char> reason((head[6] | head[7] << 8) * 4u);
    if (!ReadAll(fd, reason.data(), reason.size(), deadline, silent))
        return {silent ? Kind::Silent : Kind::NotX, ""};
    const std::size_t length = std::min<std::size_t>(head[1], reason.size());
    std::string text(reason.begin(), reason.begin() + static_cast<long>(length));
    while (!text.empty() && (text.back() == '\n' || text.back() == '.' || text.back() == ' '))
        text.pop_back();
    return {Kind::Refused, text};
}

}  // namespace toolkit::x11
