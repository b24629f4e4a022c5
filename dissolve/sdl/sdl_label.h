// A label: its caption centred in its own font, optionally inside a single
// black line. Drawn onto the form; it never takes the focus.
#pragma once

#include "dissolve/toolkit/toolkit.h"
#include "dissolve/widgets/ink.h"

namespace toolkit::sdl {

class SdlLabel final : public Label {
public:
    SdlLabel(widgets::Rect bounds, widgets::Ink caption, bool border)
        : bounds_(bounds), caption_(std::move(caption)), border_(border) {}

    void draw(raster::PixelView form) const;

private:
    widgets::Rect bounds_;
    widgets::Ink caption_;
    bool border_;
};

}  // namespace toolkit::sdl
