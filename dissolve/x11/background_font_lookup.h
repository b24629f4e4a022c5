// A FontLookup made on a thread of its own from the moment this is made, so
// that reading fontconfig's caches, a millisecond or more, overlaps opening
// the display and loading the pictures rather than following them.
#pragma once

#include <future>
#include <memory>

#include "dissolve/x11/font_lookup.h"

namespace toolkit::x11 {

class BackgroundFontLookup {
public:
    BackgroundFontLookup();
    // Waits for the thread, should the lookup never have been asked for.
    ~BackgroundFontLookup() = default;
    BackgroundFontLookup(const BackgroundFontLookup&) = delete;
    BackgroundFontLookup& operator=(const BackgroundFontLookup&) = delete;

    // Waits until the lookup is made; throws what making it threw, at
    // every call.
    const FontLookup& get() const { return *pending_.get(); }

private:
    std::shared_future<std::unique_ptr<FontLookup>> pending_;
};

}  // namespace toolkit::x11
