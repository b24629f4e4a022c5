// The ATK objects of the module: one GObject type stands for the
// application, the frame and every node of the window, told apart by its
// place, and implements Component (extents), Action ("click" on push
// buttons) and Window (the frame's activation signals).
//
// The frame is a dialog named by what it asks, so that readers speak the
// question on its activation; the label that asks it is the label for the
// dialog, so that it is not read a second time. It has no description: one
// that repeats its name is spoken again after it.
#pragma once

#include <atk/atk.h>

#include <vector>

#include "dissolve/a11y/a11y_abi.h"

namespace a11y {

// What the objects show. ATK asks for the root through a class function
// without user data, so the module keeps one tree, made once.
struct AtkTree {
    const QuadrelA11yHost* host = nullptr;
    AtkObject* application = nullptr;
    AtkObject* frame = nullptr;
    std::vector<AtkObject*> nodes;  // in the host's order
    // The frame's children: the nodes shown. A hidden one is no part of what
    // a reader finds.
    std::vector<AtkObject*> shown;
};

AtkTree& TheTree();

// Makes the objects of `host`'s window into TheTree().
void BuildTree(const QuadrelA11yHost* host);

}  // namespace a11y
