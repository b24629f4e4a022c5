/*
 * Starts the backup program first and logs second, so a failure while logging has to be reported
 * as an error that also says the program is running.
 */
#include "backup/backup_answer.h"

#include "backup/log_line.h"
#include "dissolve/runtime_error.h"
#include "dissolve/system/append_file.h"
#include "dissolve/system/clock.h"
#include "dissolve/system/paths.h"
#include "dissolve/system/start_program.h"

namespace {

void AppendLogLine(const std::string& log_path) {
    AppendFile log(log_path, "the log file");
    ClockText now = FormatClock(ReadLocalClock());
    log.append_line(BackupLogLine(now));
    log.flush();
    log.close();
}

}  // namespace

BackupTargets FixedBackupTargets() {
    return {NativePath("c:\\backup\\program\\backup.com"),
            NativePath("C:\\backup\\log\\backup.log")};
}

void AnswerYes(const BackupTargets& targets) {
    // Stays outside the try block: if the start itself fails, its error must not claim that the
    // program is running.
    StartProgram(targets.program, "the backup program");
    try {
        AppendLogLine(targets.log);
    } catch (const RuntimeError& error) {
        // So that nobody starts a second backup because this one seems to
        // have failed.
        throw RuntimeError(std::string(error.what()) + "\nThe backup program \"" + targets.program +
                           "\" was started and is already running.");
    }
}
