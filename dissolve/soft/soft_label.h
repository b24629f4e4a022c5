// A label: its caption in its own font at the top, centred across, as the
// Windows label control puts centred text, optionally inside a single black
// line. Drawn onto the form; it never takes the focus.
#pragma once

#include <utility>

#include "dissolve/toolkit/toolkit.h"
#include "dissolve/widgets/ink.h"

namespace toolkit {

class SoftLabel final : public Label {
public:
    SoftLabel(widgets::Rect bounds, widgets::Ink caption, bool border, int scale)
        : bounds_(bounds), caption_(std::move(caption)), border_(border), scale_(scale) {}

    void draw(raster::PixelView form) const;

private:
    widgets::Rect bounds_;
    widgets::Ink caption_;
    bool border_;
    int scale_;
};

}  // namespace toolkit
