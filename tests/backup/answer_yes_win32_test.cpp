// "Yes" on the Windows build: the backup program started through
// CreateProcessW, the log line through the Win32 files and clock.
#include <gtest/gtest.h>

#include "backup/backup_answer.h"
#include "backup/log_line.h"
#include "dissolve/system/clock.h"
#include "tests/system/win32/win32_test_support.h"

namespace {

// Runs a copy of the probe program under the name backup.com in a temporary folder, so that each
// test has its own program and log path. SetUp makes the folder before it copies into it, and
// leaves the log missing.
class AnswerYesWin32 : public ::testing::Test {
protected:
    void SetUp() override {
        MakeFolders(program_.parent_path());
        CopyWholeFile(SYSTEM_PROBE, program_);
    }

    // Stays declared first, because the two paths below are built from it.
    TempFolder folder_;
    const fs::path program_ = folder_ / L"program" / L"backup.com";
    const fs::path log_ = folder_ / L"backup.log";
};

TEST_F(AnswerYesWin32, StartsTheProgramAndAppendsOneLineOfThisMoment) {
    WriteWholeFile(log_, "earlier line\r\n");
    // Read on both sides of the call, so the moment of the log line lies between them.
    SYSTEMTIME before, after;
    GetLocalTime(&before);
    AnswerYes({Utf8(program_), Utf8(log_)});
    GetLocalTime(&after);

    const std::string text = ReadWholeFile(log_);
    ASSERT_TRUE(text.starts_with("earlier line\r\n")) << text;
    // The earlier line is 12 characters plus CR and LF, so the new one starts at byte 14.
    const std::string line = text.substr(14);
    // The line of the moment before or after, should the second turn over.
    const auto line_at = [](const SYSTEMTIME& moment) {
        std::tm reading{};
        // std::tm counts years from 1900 and months from 0: November 1996 becomes 96 and 10.
        reading.tm_year = moment.wYear - 1900;
        reading.tm_mon = moment.wMonth - 1;
        reading.tm_mday = moment.wDay;
        reading.tm_hour = moment.wHour;
        reading.tm_min = moment.wMinute;
        reading.tm_sec = moment.wSecond;
        const ClockText now = FormatClock(reading);
        return BackupLogLine(now);
    };
    EXPECT_TRUE(line == line_at(before) || line == line_at(after)) << line;

    WriteWholeFile(program_.parent_path() / L"go.txt", "");
    EXPECT_EQ(AwaitFileText(program_.parent_path() / L"started.txt"), "\"" + Utf8(program_) + "\"");
}

TEST_F(AnswerYesWin32, ProgramThatCannotStartLeavesTheLogUntouched) {
    const fs::path missing = folder_ / L"program" / L"absent.com";
    const std::string error = ErrorOf([&] { AnswerYes({Utf8(missing), Utf8(log_)}); });
    EXPECT_TRUE(error.starts_with("Cannot start the backup program \"" + Utf8(missing) + "\": "))
        << error;
    // This test never writes the log, so a file here would have come from AnswerYes.
    EXPECT_EQ(GetFileAttributesW(log_.c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
