/*
 * Replaces program starts and log writing with one shared list, to which each call adds its line
 * in the order made, so a test can check the sequence across both. A start told to fail throws
 * before it records anything.
 */
#include "tests/soft/recorded_backup_actions.h"

#include "dissolve/runtime_error.h"
#include "dissolve/system/append_file.h"
#include "dissolve/system/start_program.h"

RecordedBackupActions& Recorded() {
    // Made at first use and kept until the program ends, so lines stay from one test to the next
    // unless cleared.
    static RecordedBackupActions recorded;
    return recorded;
}

long StartProgram(const std::string& native_path, std::string_view what) {
    if (Recorded().start_failure)
        throw RuntimeError("Cannot start " + std::string(what) + " \"" + native_path +
                           "\": " + *Recorded().start_failure + ".");
    Recorded().calls.push_back("start " + native_path);
    return 4242;
}

struct AppendFile::Handle {};

AppendFile::AppendFile(std::string native_path, std::string what)
    : path_(std::move(native_path)), what_(std::move(what)) {
    Recorded().calls.push_back("open " + path_);
}

AppendFile::~AppendFile() = default;

void AppendFile::append_line(std::string_view line) {
    Recorded().calls.push_back("append " + std::string(line));
}

void AppendFile::flush() {
    Recorded().calls.push_back("flush");
}

void AppendFile::close() {
    Recorded().calls.push_back("close");
}
