// The `Backup` program's window: "Backup Files Now?" while the logo dissolves
// into the title banner. "Yes" starts the backup program, logs the moment
// and ends; "No" ends at once.
#pragma once

#include "dissolve/dissolve_window.h"

class BackupPrompt {
public:
    explicit BackupPrompt(toolkit::Platform& platform);
    toolkit::Window& window() { return dissolve_.window(); }

private:
    void Command1_Click();

    DissolveWindow dissolve_;
    toolkit::Label& Label1;
    toolkit::PushButton& Command1;
    toolkit::PushButton& Command2;
};
