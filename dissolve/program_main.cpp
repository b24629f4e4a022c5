#include "dissolve/program_main.h"

#include <exception>
#include <iostream>
#include <memory>

int RunDissolveProgram(const std::function<int(toolkit::Platform&)>& program) {
    std::unique_ptr<toolkit::Platform> platform;
    try {
        platform = toolkit::CreatePlatform();
        return program(*platform);
    } catch (const std::exception& error) {
        if (platform) {
            platform->report_error(error.what());
        } else {
            std::cerr << error.what() << '\n';
        }
        return 1;
    }
}
