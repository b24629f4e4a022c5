/*
 * Adds the question and its two buttons to the dissolving window. The click handlers capture this,
 * so the prompt must stay in place while the window runs.
 */
#include "backup/backup_prompt.h"

#include "assets/assets.h"
#include "backup/backup_answer.h"

namespace {

const toolkit::Font kLabelFont{"MS Sans Serif", 9.75, true};

}  // namespace

BackupPrompt::BackupPrompt(toolkit::Platform& platform)
    : dissolve_(platform, "Backup", "Backup Files Now?", assets::BannerBmp(),
                "the Quadrel Backup banner"),
      Label1(window().add_label({{240, 2040, 2535, 375}, "Backup Files Now?", kLabelFont, true})),
      Command1(window().add_push_button({{2880, 2040, 1095, 495}, "Yes", 3})),
      Command2(window().add_push_button({{4200, 2040, 1095, 495}, "No", 2})) {
    Command1.on_click = [this] { Command1_Click(); };
    Command2.on_click = [this] { window().end(); };
}

void BackupPrompt::Command1_Click() {
    // If this throws, the two calls below are skipped and the window is not told to end.
    AnswerYes(FixedBackupTargets());
    dissolve_.close_all_files();
    window().end();
}
