// Running one of the dissolve programs (Confirm, Backup) under the harness:
// a private copy with a pixel order of the test's choosing, its dissolve
// window, and where its picture area lies on the screen.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "tests/e2e/expect/dissolve_expectation.h"
#include "tests/e2e/harness/desktop_session.h"
#include "tests/e2e/harness/process.h"
#include "tests/e2e/harness/window_query.h"

#include <chrono>
#include <memory>

namespace e2e {

// Copies `executable` into `folder` with `pixel_list` beside it as
// PixelLst.TXT, or without one; returns the copy. The programs read the list
// from their own folder and carry their pictures inside.
std::filesystem::path CopyProgram(const std::filesystem::path& executable,
                                  const std::filesystem::path& folder,
                                  const std::optional<std::string>& pixel_list);

// One number a line.
std::string OrderText(const PixelOrderList& order);

// Every number from 1 to 64 once, in an order unlike the shipped one and
// unlike counting, so that a program ignoring the file shows it.
PixelOrderList ScrambledOrder();

// The programs' timers count from the window's first frame: the 2 s timer
// that starts the dissolve.
inline constexpr std::chrono::milliseconds kTimerStart{2000};

// A started program and its dissolve window.
struct Running {
    std::unique_ptr<Process> process;
    Window window = None;
    Rect placed;
    Rect picture;  // the inner picture area on the screen
    // The last moment the window was seen not yet on the screen, and the
    // first moment its initial picture was seen: its first frame, from which
    // its timers count, lies between the two. A slow start moves both, so
    // what the timers may have done is judged from these, not from exec.
    std::chrono::steady_clock::time_point not_shown_at;
    std::chrono::steady_clock::time_point shown_at;
};

// Whether the 2 s timer surely has not fired yet: less than 2 s have passed
// since the window was last seen missing. False says only that it may have.
bool SurelyBeforeTheTimer(const Running& run);
// Time since the initial picture was seen: the timers have run at least this long.
std::chrono::milliseconds SinceShown(const Running& run);

// Starts `argv` in the session's folder and waits until its dissolve window
// shows `initial` in the picture area; adds a test failure (and returns with
// no window) when it does not.
Running StartShowingInitialPicture(DesktopSession& session, const std::vector<std::string>& argv,
                                   const Image& initial);

void ClickPicture(DesktopSession& session, const Running& run, int times);
// Waits for the picture area to show `expected`; a test failure says `what` otherwise.
void ExpectPicture(DesktopSession& session, const Running& run, const Image& expected,
                   const char* what);
// Waits for the picture area to show `step`, which clicks alone brought it
// to, and returns true. Once the timer may have fired, any later step passes
// too and the result is false: the machine was too slow to tell the clicks'
// step from the timer's. A picture that is no step from `step` on fails.
bool ExpectClickedStep(DesktopSession& session, const Running& run, const ExpectedSteps& steps,
                       int step, const char* what);
// Waits until the program's window has the keyboard focus.
bool WaitForFocus(DesktopSession& session, const Running& run);

inline Rect PictureAreaOnScreen(const Rect& window) {
    return {window.x + kPictureInner.x, window.y + kPictureInner.y, kPictureInner.width,
            kPictureInner.height};
}

}  // namespace e2e
