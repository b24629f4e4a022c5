// Backup: asks whether to back up now, and starts the backup program.
#include <clocale>

#include "backup/backup_prompt.h"
#include "dissolve/program_main.h"

int main() {
    std::setlocale(LC_TIME, "");  // the log line's date and time follow the user's forms
    return RunDissolveProgram([](toolkit::Platform& platform) {
        BackupPrompt prompt(platform);
        return prompt.window().run();
    });
}
