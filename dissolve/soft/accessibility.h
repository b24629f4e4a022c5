// What a window shows assistive tools such as screen readers: its controls
// as a flat tree under the window, and how the window answers a tool.
//
// The display backend hands this to an accessibility module when a tool may
// be listening, and to nobody otherwise. Bounds are device pixels relative
// to the window; node indices stay fixed for the window's life.
#pragma once

#include <string>
#include <vector>

#include "dissolve/raster/raster_surface.h"

namespace toolkit {

enum class AccessibleRole { PushButton, Label, Picture };

struct AccessibleNode {
    AccessibleRole role;
    std::string name;
    raster::Rect bounds;
    bool focusable;
    bool visible;
};

struct AccessibleTree {
    std::string name;   // what the window asks or tells
    raster::Rect rect;  // the window on the screen
    std::vector<AccessibleNode> nodes;
};

// The window's side, asked by the module on the window's thread.
class AccessibleHost {
public:
    virtual ~AccessibleHost() = default;
    // The focused node, or -1.
    virtual int focused_node() const = 0;
    // Whether the window has the keyboard focus.
    virtual bool active() const = 0;
    // Clicks `node` on the next turn of the event loop, after the tool's
    // request has been answered.
    virtual void queue_click(int node) = 0;
};

}  // namespace toolkit
