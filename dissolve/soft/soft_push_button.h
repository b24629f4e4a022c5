// A push button: raised, sunken while held, with its caption centred.
#pragma once

#include <utility>

#include "dissolve/soft/control.h"
#include "dissolve/toolkit/toolkit.h"
#include "dissolve/widgets/ink.h"

namespace toolkit {

// Keeps only the look and the pressed flag; the window that owns the button decides when to press,
// redraw and click it.
class SoftPushButton final : public PushButton, public Control {
public:
    SoftPushButton(widgets::Rect bounds, int tab_index, widgets::Ink caption, int scale)
        : Control(bounds, tab_index, true), caption_(std::move(caption)), scale_(scale) {}

    void draw(raster::PixelView screen, bool focused) override;
    void click() override {
        if (on_click) on_click();
    }
    bool is_push_button() const override { return true; }
    // Returns whether the state changed, so that SoftWindow::press redraws only then: pressing a
    // button already pressed gives false.
    bool set_pressed(bool pressed) override { return std::exchange(pressed_, pressed) != pressed; }

private:
    widgets::Ink caption_;
    int scale_;
    bool pressed_ = false;
};

}  // namespace toolkit
