/*
 * Replaces starting the backup program and writing its log file with lines added to one shared
 * record, in call order, so a test can compare the whole sequence. The record lasts as long as the
 * process.
 */
#include "tests/toolkit/recorded_backup_actions.h"

#include "backup/backup_program.h"
#include "backup/log_file.h"
#include "dissolve/runtime_error.h"

RecordedBackupActions& Recorded() {
    static RecordedBackupActions recorded;
    return recorded;
}

long StartBackupProgram(const std::string& native_path) {
    // A refused start throws before it is recorded, so it leaves no "start" line.
    if (Recorded().start_failure)
        throw RuntimeError("cannot start the backup program \"" + native_path +
                           "\": " + *Recorded().start_failure);
    Recorded().calls.push_back("start " + native_path);
    return 4242;
}

LogFile::LogFile(std::string native_path) : path_(std::move(native_path)) {
    Recorded().calls.push_back("open " + path_);
}

void LogFile::Append(std::string_view text) {
    Recorded().calls.push_back("append " + std::string(text));
}

void LogFile::Close() {
    Recorded().calls.push_back("close");
}

void LogFile::Fail(const char* action, const std::string& reason) const {
    throw RuntimeError(std::string("cannot ") + action + " the log file: " + reason);
}
