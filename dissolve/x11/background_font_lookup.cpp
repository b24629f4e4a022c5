#include "dissolve/x11/background_font_lookup.h"

#include <signal.h>

namespace toolkit::x11 {

namespace {

// Makes the thread with every signal blocked, so that a termination signal
// always reaches the main thread, whose event loop ends on it, and never
// interrupts the thread's reads of the font caches.
std::future<std::unique_ptr<FontLookup>> StartWithSignalsBlocked() {
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    auto pending = std::async(std::launch::async, [] { return std::make_unique<FontLookup>(); });
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return pending;
}

}  // namespace

BackgroundFontLookup::BackgroundFontLookup() : pending_(StartWithSignalsBlocked()) {}

}  // namespace toolkit::x11
