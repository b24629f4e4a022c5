// The `Confirm` program's window: the logo dissolves into the completion
// picture, and "Thanks" ends the program.
#pragma once

#include "dissolve/dissolve_window.h"

class ConfirmNotice {
public:
    explicit ConfirmNotice(toolkit::Platform& platform);
    toolkit::Window& window() { return dissolve_.window(); }

private:
    DissolveWindow dissolve_;
    toolkit::PushButton& Command2;
};
