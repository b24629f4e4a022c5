// The run-time error report of the software toolkit: a small titled dialog
// in the classic look, drawn by this layer like any window: the stop sign,
// the message wrapped to lines, and a focused OK button. It needs no main
// window, takes the keyboard focus, and closes on OK, Enter, Space or Escape.
// The box is centred on the screen and kept within it; a message too long
// for the screen is cut off with an ellipsis (standard error has it whole).
// Where the display has no face for the message, the box draws it in the
// face built into the program.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dissolve/soft/display.h"
#include "dissolve/soft/surface.h"
#include "dissolve/widgets/ink.h"

namespace toolkit {

inline constexpr const char* kErrorBoxTitle = "Run-time error";

class ErrorBox {
public:
    // Lays the box out and makes its window, still hidden. `display` must
    // outlive the box.
    ErrorBox(Display& display, const std::string& message);

    // Shows the box and waits until it is answered.
    void run();

    // The parts of the loop, for tests: show and draw; answer one event;
    // whether the box has been answered.
    void show();
    void handle(const InputEvent& event);
    bool answered() const { return answered_; }

    raster::Rect rect() const { return rect_; }
    raster::Rect button() const { return button_; }
    const std::vector<std::u32string>& lines() const { return lines_; }

private:
    void draw();
    void set_pressed(bool pressed);
    void present(raster::Rect area);

    Display& display_;
    int scale_;
    std::vector<std::u32string> lines_;
    std::vector<widgets::Ink> inks_;
    widgets::Ink ok_;
    int line_height_ = 0;
    raster::Rect rect_{};    // on the screen
    raster::Rect text_{};    // in the box
    raster::Rect button_{};  // in the box
    std::unique_ptr<Surface> surface_;
    std::unique_ptr<DisplayWindow> native_;
    bool pressed_ = false;
    bool mouse_held_ = false;
    bool space_held_ = false;
    bool answered_ = false;
};

}  // namespace toolkit
