#include "tests/e2e/dissolve_program.h"

#include "tests/e2e/harness/temp_dir.h"

namespace e2e {

std::filesystem::path CopyProgram(const std::filesystem::path& executable, const std::filesystem::path& folder,
                                  const std::optional<std::string>& pixel_list) {
    std::filesystem::create_directories(folder);
    const std::filesystem::path copy = folder / executable.filename();
    std::filesystem::copy_file(executable, copy, std::filesystem::copy_options::overwrite_existing);
    if (pixel_list) WriteFile(folder / "PixelLst.TXT", *pixel_list);
    return copy;
}

std::string OrderText(const PixelOrderList& order) {
    std::string text;
    for (const int number : order) text += std::to_string(number) + "\r\n";
    return text;
}

PixelOrderList ScrambledOrder() {
    PixelOrderList order;
    for (int i = 0; i < 64; ++i) order[static_cast<std::size_t>(i)] = (i * 27 + 11) % 64 + 1;  // 27 is prime to 64
    return order;
}

std::optional<Window> WaitForDissolveWindow(const WindowQuery& windows, const Process& process,
                                            std::chrono::milliseconds timeout) {
    return windows.wait_for_window_of(process, timeout, [&](Window window) {
        const Rect placed = windows.geometry(window);
        return placed.width == kWindowRect.width && placed.height == kWindowRect.height;
    });
}

}  // namespace e2e
