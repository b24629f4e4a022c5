/*
 * Opens windows on one shared display and reports errors in two stages, so the message is out
 * before the box is tried.
 */
#include "dissolve/soft/soft_platform.h"

#include <cstdio>
#include <exception>

#include "dissolve/soft/error_box.h"
#include "dissolve/soft/soft_window.h"

namespace toolkit {

std::unique_ptr<Window> SoftPlatform::create_window(const WindowProperties& properties) {
    return std::make_unique<SoftWindow>(*display_, properties);
}

void SoftPlatform::report_error(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    std::fflush(stderr);
    // The try covers both laying the box out and running it.
    try {
        ErrorBox(*display_, message).run();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "the error box could not be shown: %s\n", error.what());
        std::fflush(stderr);
    }
}

}  // namespace toolkit
