// Waiting for something that happens on another process's schedule: check,
// and check again every few milliseconds until it holds or time runs out.
#pragma once

#include <chrono>
#include <thread>

namespace e2e {

using namespace std::chrono_literals;

template <class Condition>
bool PollUntil(Condition done, std::chrono::milliseconds timeout,
               std::chrono::milliseconds interval = 5ms) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(interval);
    }
}

}  // namespace e2e
