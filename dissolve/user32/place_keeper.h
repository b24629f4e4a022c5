// Keeps the main window where the program put it, in its normal state. Its
// styles ask for no frame, no sizing, no minimise or maximise box, but
// Wine tells every window manager that a window may be moved, and some
// managers ignore the rest. So the keeper refuses the system commands that
// move, size or maximise the window, holds its place and size whoever asks
// to change them, and asks Wine to put the X window back where a window
// manager changed it; a window minimised or maximised anyway is shown
// normal again. It answers the window's messages only: no timer.
#pragma once

#include <windows.h>

#include <optional>

#include "dissolve/user32/native_window.h"

namespace user32 {

class PlaceKeeper {
public:
    PlaceKeeper(HWND window, PixelRect place) : window_(window), place_(place) {}

    // The answer to a message that would move, size, minimise or maximise
    // the window; nothing for every other, which the window procedure
    // answers as before (WM_ACTIVATE is watched, not answered).
    std::optional<LRESULT> answer(UINT message, WPARAM wparam, LPARAM lparam);

private:
    void keep_place(WINDOWPOS& position);
    bool at_place() const;
    void put_back();
    void restore();
    void watch_for_iconify(bool watching);

    HWND window_;
    PixelRect place_;  // the one place and size kept
};

}  // namespace user32
