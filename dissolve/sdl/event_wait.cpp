/*
 * Waits in two stages: coarse SDL waits until the deadline is near, then polls between short
 * sleeps.
 */
#include "dissolve/sdl/event_wait.h"

#include <thread>

namespace toolkit::sdl {

namespace {

using namespace std::chrono_literals;

// Within this of the deadline, stop trusting SDL's millisecond wait.
constexpr auto kFineStretch = 2ms;
constexpr auto kFineSleep = 100us;

}  // namespace

bool WaitEventUntil(std::optional<std::chrono::steady_clock::time_point> deadline,
                    SDL_Event& event) {
    // SDL_WaitEvent returns 0 on failure, so false can also come back without a deadline.
    if (!deadline) return SDL_WaitEvent(&event) == 1;
    for (;;) {
        const auto left = *deadline - std::chrono::steady_clock::now();
        if (left <= 0s) return false;
        // Stops about 1 ms early: with 10 ms left it waits 10 - 2 + 1 = 9 ms. Above 2 ms the
        // truncated count is at least 1.
        if (left > kFineStretch) {
            const auto coarse =
                std::chrono::duration_cast<std::chrono::milliseconds>(left - kFineStretch + 1ms);
            if (SDL_WaitEventTimeout(&event, static_cast<int>(coarse.count())) == 1) return true;
        } else {
            if (SDL_PollEvent(&event) == 1) return true;
            std::this_thread::sleep_for(
                std::min<std::chrono::steady_clock::duration>(left, kFineSleep));
        }
    }
}

}  // namespace toolkit::sdl
