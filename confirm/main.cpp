// Confirm: tells the user the backup is complete.
#include "confirm/confirm_notice.h"
#include "dissolve/program_main.h"

int main() {
    return RunDissolveProgram([](toolkit::Platform& platform) {
        ConfirmNotice notice(platform);
        return notice.window().run();
    });
}
