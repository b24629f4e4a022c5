// Waits for the next event or a deadline, whichever comes first, to well
// under a millisecond: SDL's own wait counts whole milliseconds, so the last
// stretch before the deadline is covered by polling between short sleeps.
#pragma once

#include <SDL.h>

#include <chrono>
#include <optional>

namespace toolkit::sdl {

// True with `event` filled when an event came first; false at the deadline.
// Without a deadline, waits for an event.
bool WaitEventUntil(std::optional<std::chrono::steady_clock::time_point> deadline,
                    SDL_Event& event);

}  // namespace toolkit::sdl
