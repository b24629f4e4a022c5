// gtest before the X headers, whose None macro clashes with its names.
#include <gtest/gtest.h>

#include "tests/e2e/dissolve_program.h"

#include "tests/e2e/harness/poll.h"
#include "tests/e2e/harness/temp_dir.h"

namespace e2e {

std::filesystem::path CopyProgram(const std::filesystem::path& executable,
                                  const std::filesystem::path& folder,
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
    for (int i = 0; i < 64; ++i)
        order[static_cast<std::size_t>(i)] = (i * 27 + 11) % 64 + 1;  // 27 is prime to 64
    return order;
}

std::optional<Window> WaitForDissolveWindow(const WindowQuery& windows, const Process& process,
                                            std::chrono::milliseconds timeout) {
    return windows.wait_for_window_of(process, timeout, [&](Window window) {
        const Rect placed = windows.geometry(window);
        return placed.width == kWindowRect.width && placed.height == kWindowRect.height;
    });
}

Running StartShowingInitialPicture(DesktopSession& session, const std::vector<std::string>& argv,
                                   const Image& initial) {
    Running run;
    run.process = session.start(argv, {}, session.temp.path());
    const auto window = WaitForDissolveWindow(session.windows, *run.process, 10s);
    if (!window) {
        ADD_FAILURE() << "no dissolve window within 10 s; stderr: " << run.process->stderr_text();
        return run;
    }
    run.window = *window;
    run.placed = session.windows.geometry(run.window);
    run.picture = PictureAreaOnScreen(run.placed);
    const Image expected = ExpectedPictureArea(initial, initial, {}, 0);
    const auto shown = session.screen.wait_for(run.picture, expected, 10s);
    EXPECT_TRUE(shown.satisfied) << "the picture area does not show the initial picture: "
                                 << DescribeDifference(shown.last, expected);
    return run;
}

void ClickPicture(DesktopSession& session, const Running& run, int times) {
    for (int i = 0; i < times; ++i)
        session.input.click(run.picture.x + run.picture.width / 3,
                            run.picture.y + run.picture.height / 2);
}

void ExpectPicture(DesktopSession& session, const Running& run, const Image& expected,
                   const char* what) {
    // Room for the timer's 2 s and 625 ms on a loaded machine.
    const auto shown = session.screen.wait_for(run.picture, expected, 12s);
    EXPECT_TRUE(shown.satisfied) << what << ": " << DescribeDifference(shown.last, expected);
}

bool WaitForFocus(DesktopSession& session, const Running& run) {
    return PollUntil(
        [&] {
            const auto owner = session.windows.focused_pid();
            return owner && run.process->owns(*owner);
        },
        10s);
}

}  // namespace e2e
