// gtest before the X headers, whose None macro clashes with its names.
#include <gtest/gtest.h>

#include "tests/e2e/dissolve_program.h"

#include "tests/e2e/harness/poll.h"
#include "tests/e2e/harness/temp_dir.h"

namespace e2e {

// Without `pixel_list` nothing is written and nothing is removed, so a test for a missing list
// needs a folder that does not already hold one.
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
    // Lines end in CR LF, which ParsePixelOrder takes as one separator, not as an extra empty
    // field.
    for (const int number : order) text += std::to_string(number) + "\r\n";
    return text;
}

PixelOrderList ScrambledOrder() {
    PixelOrderList order;
    // Because 27 and 64 share no factor, i * 27 + 11 takes each remainder from 0 to 63 once, and
    // adding 1 shifts them to 1 to 64. The list begins 12, 39, 2, and those three are the pixels
    // of the first step.
    for (int i = 0; i < 64; ++i)
        order[static_cast<std::size_t>(i)] = (i * 27 + 11) % 64 + 1;  // 27 is prime to 64
    return order;
}

namespace {

// A window of the process with the dissolve window's size; records in
// `not_shown_at` the last look that found none.
std::optional<Window> WaitForDissolveWindow(const WindowQuery& windows, const Process& process,
                                            std::chrono::steady_clock::time_point& not_shown_at) {
    std::optional<Window> found;
    PollUntil(
        [&] {
            // Taken before the query: a window that appears while the query runs is then still
            // later than the recorded time. Read afterwards, the time could fall after the first
            // frame and SurelyBeforeTheTimer would promise too much.
            const auto looked_at = std::chrono::steady_clock::now();
            for (const Window window : windows.windows_of(process)) {
                const Rect placed = windows.geometry(window);
                // Only the size is compared, so a window that is not at its expected place is
                // still found, and the tests can report its position.
                if (placed.width == kWindowRect.width && placed.height == kWindowRect.height)
                    found = window;
            }
            if (!found) not_shown_at = looked_at;
            return found.has_value();
        },
        20s);
    return found;
}

}  // namespace

Running StartShowingInitialPicture(DesktopSession& session, const std::vector<std::string>& argv,
                                   const Image& initial) {
    Running run;
    // Set before the start, so it holds a valid early bound even if the very first look already
    // finds the window.
    run.not_shown_at = std::chrono::steady_clock::now();
    run.process = session.start(argv, {}, session.temp.path());
    const auto window = WaitForDissolveWindow(session.windows, *run.process, run.not_shown_at);
    if (!window) {
        // Records the failure without leaving the function, since the fatal ASSERT macros cannot
        // be used where a value is returned. Callers check `window` against None before going on.
        ADD_FAILURE() << "no dissolve window within 20 s; stderr: " << run.process->stderr_text();
        return run;
    }
    run.window = *window;
    run.placed = session.windows.geometry(run.window);
    run.picture = PictureAreaOnScreen(run.placed);
    // Step 0 dissolves no pixel, so the empty order and the second picture have no influence. The
    // call still fills any part of the area outside the picture with the button face colour.
    const Image expected = ExpectedPictureArea(initial, initial, {}, 0);
    const auto shown = session.screen.wait_for(run.picture, expected, 20s);
    // Read once the wait is over, hence later than the first frame. SinceShown therefore reports
    // too little rather than too much.
    run.shown_at = std::chrono::steady_clock::now();
    EXPECT_TRUE(shown.satisfied) << "the picture area does not show the initial picture: "
                                 << DescribeDifference(shown.last, expected);
    return run;
}

// Measures from before the first frame, so the elapsed time is overestimated and true is certain.
bool SurelyBeforeTheTimer(const Running& run) {
    return std::chrono::steady_clock::now() - run.not_shown_at < kTimerStart;
}

std::chrono::milliseconds SinceShown(const Running& run) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 run.shown_at);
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

// Polls until the exact step is seen in time, or until the timer may have fired and the picture is
// at `step` or beyond. With step 12 expected, a capture of step 14 after 2 s ends the wait with
// false but no failure, while the same capture earlier keeps the wait going.
bool ExpectClickedStep(DesktopSession& session, const Running& run, const ExpectedSteps& steps,
                       int step, const char* what) {
    bool told = false;
    int shown_step = -1;
    const auto shown = session.screen.wait_until(
        run.picture,
        [&](const Image& picture) {
            const bool before_the_timer = SurelyBeforeTheTimer(run);  // judged after the capture
            // Searches from `step` on, so an earlier step gives -1 like an unknown picture, and
            // the wait goes on.
            shown_step = steps.match(picture, step);
            told = picture == steps[step] && before_the_timer;
            return told || (shown_step >= step && !before_the_timer);
        },
        20s);
    EXPECT_TRUE(shown.satisfied) << what << ": "
                                 << (shown_step < 0 ? DescribeDifference(shown.last, steps[step])
                                                    : "step " + std::to_string(shown_step));
    return told;
}

bool WaitForFocus(DesktopSession& session, const Running& run) {
    return PollUntil(
        [&] {
            // No focus owner, or one that is not the program's, means trying again until the time
            // is up.
            const auto owner = session.windows.focused_pid();
            return owner && run.process->owns(*owner);
        },
        10s);
}

}  // namespace e2e
