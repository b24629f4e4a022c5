#include "backup/backup_answer.h"

#include "backup/backup_program.h"
#include "backup/clock_text.h"
#include "backup/log_file.h"
#include "backup/log_line.h"
#include "dissolve/system/paths.h"

BackupTargets FixedBackupTargets() {
    return {NativePath("c:\\backup\\program\\backup.com"),
            NativePath("C:\\backup\\log\\backup.log")};
}

void AnswerYes(const BackupTargets& targets, const std::function<void()>& close_all_files) {
    StartBackupProgram(targets.program);
    LogFile log(targets.log);
    ClockText now = FormatClock(ReadLocalClock());
    log.Append(BackupLogLine(now.date, now.time));
    log.Close();
    close_all_files();
}
