// wake-floor: the processor time a process needs for nothing but waking
// every 25 ms from a wait on a socket, as the programs' 25 ms timer does
// after the dissolve; prints it in nanoseconds per wake-up. The floor that
// run-figures' CPU figure is set against on the machine measured.
#include <poll.h>
#include <sys/socket.h>

#include <cstdio>
#include <ctime>

int main() {
    int pair[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, pair) != 0) return 1;
    pollfd connection{pair[0], POLLIN, 0};
    constexpr int kWakeUps = 400;  // 10 s
    timespec start{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &start);
    for (int i = 0; i < kWakeUps; ++i) {
        const timespec interval{0, 25'000'000};
        ppoll(&connection, 1, &interval, nullptr);
    }
    timespec end{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &end);
    const auto ns = static_cast<double>((end.tv_sec - start.tv_sec) * 1'000'000'000L +
                                        (end.tv_nsec - start.tv_nsec));
    std::printf("%.0f\n", ns / kWakeUps);
}
