/*
 * Runs a program function and turns a std::exception into a message and exit status 1.
 */
#include "dissolve/program_main.h"

#include <cstdio>
#include <exception>
#include <memory>

int RunDissolveProgram(const std::function<int(toolkit::Platform&)>& program) {
    // Declared outside the try block so the handler can report through it; still null if creating
    // it threw.
    std::unique_ptr<toolkit::Platform> platform;
    try {
        platform = toolkit::CreatePlatform();
        return program(*platform);
    } catch (const std::exception& error) {
        if (platform) {
            platform->report_error(error.what());
        } else {
            // Not through iostream, whose start-up every run would pay.
            std::fprintf(stderr, "%s\n", error.what());
        }
        return 1;
    }
}
