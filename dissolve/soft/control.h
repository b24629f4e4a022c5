// What a window needs of each control that sits over its form: push buttons
// and picture areas. (Labels are drawn onto the form itself.) Bounds are in
// device pixels.
#pragma once

#include "dissolve/widgets/paint.h"

namespace toolkit {

class Control {
public:
    Control(widgets::Rect bounds, int tab_index, bool visible)
        : bounds_(bounds), tab_index_(tab_index), visible_(visible) {}
    virtual ~Control() = default;

    widgets::Rect bounds() const { return bounds_; }
    int tab_index() const { return tab_index_; }
    bool visible() const { return visible_; }

    // Draws the whole control onto the window's image.
    virtual void draw(raster::PixelView screen, bool focused) = 0;
    // Raises the control's click event.
    virtual void click() = 0;

    // Push buttons show when they are held down and answer Space and Enter.
    virtual bool is_push_button() const { return false; }
    // True when that changed the look.
    virtual bool set_pressed(bool) { return false; }
    // Puts what the control itself stores back within `area` (window
    // coordinates), before it is drawn anew there.
    virtual void restore(widgets::Rect) {}
    // Raised after the window has drawn the control anew.
    virtual void raise_paint() {}
    // Brings an image kept off the screen up to date on it; true when that
    // changed the screen.
    virtual bool refresh(raster::PixelView) { return false; }

private:
    widgets::Rect bounds_;
    int tab_index_;
    bool visible_;
};

}  // namespace toolkit
