// What "Yes" does, apart from ending the program.
#pragma once

#include <string>

// Where "Yes" starts the backup program and appends its line, as native
// paths.
struct BackupTargets {
    std::string program;
    std::string log;
};

// "c:\backup\program\backup.com" and "C:\backup\log\backup.log" on this
// system.
BackupTargets FixedBackupTargets();

// In this order: starts the backup program without waiting for it, opens
// the log for appending, reads the clock once for the date and the time,
// writes the log line and closes the log. The caller then closes the files
// the rest of the program holds and ends the program. Any failure is a
// RuntimeError that stops the sequence where it happens: a program that
// cannot be started leaves the log untouched; a log that cannot be opened or
// written leaves the program running and no line, and the error says that
// the backup program is already running.
void AnswerYes(const BackupTargets& targets);
