// Starting a program, the program's folder, native paths and the clock's
// forms over the Win32 API.
#include <gtest/gtest.h>

#include "dissolve/system/clock.h"
#include "dissolve/system/paths.h"
#include "dissolve/system/start_program.h"
#include "dissolve/system/win32/win32_text.h"
#include "tests/system/clock_reading.h"
#include "tests/system/win32/win32_test_support.h"

namespace {

// A copy of the probe at `path`, its folders made.
void PlaceProbe(const fs::path& path) {
    MakeFolders(path.parent_path());
    CopyWholeFile(SYSTEM_PROBE, path);
}

// The probe renamed to a .com file in a folder with blanks, started as the
// backup program is: by its path alone, quoted, without waiting for it.
TEST(StartProgram, StartsTheProgramByItsQuotedPathAloneAndDoesNotWait) {
    TempFolder folder;
    const fs::path program = folder / L"back up" / L"program" / L"backup.com";
    PlaceProbe(program);
    const long id = StartProgram(Utf8(program), "the backup program");
    EXPECT_GT(id, 0);
    // The program waits for this file, so a StartProgram that waited for
    // the program would never have returned.
    WriteWholeFile(program.parent_path() / L"go.txt", "");
    EXPECT_EQ(AwaitFileText(program.parent_path() / L"started.txt"), "\"" + Utf8(program) + "\"");
}

TEST(StartProgram, FailureNamesThePathAndTheSystemsReason) {
    TempFolder folder;
    const std::string missing = Utf8(folder / L"program" / L"backup.com");
    MakeFolders(folder / L"program");
    EXPECT_EQ(ErrorOf([&] { StartProgram(missing, "the backup program"); }),
              "Cannot start the backup program \"" + missing +
                  "\": " + SystemErrorText(ERROR_FILE_NOT_FOUND) + ".");
}

// The folder is found however deep (Wine starts no program from a path
// past MAX_PATH) and however named it is.
TEST(ProgramFolder, NamesTheFolderOfTheRunningExecutable) {
    TempFolder folder;
    const fs::path names[] = {
        folder / L"plain",
        folder / L"Ordner \u00e4\u00f6\u00fc \u65e5\u672c \u0394",
        folder / std::wstring(60, L'a') / std::wstring(60, L'b') / std::wstring(60, L'c'),
    };
    for (const fs::path& where : names) {
        PlaceProbe(where / L"probe.exe");
        const fs::path out = folder / L"folder.txt";
        DeleteFileW(out.c_str());
        EXPECT_EQ(Process(where / L"probe.exe", {L"folder", out.wstring()}).Wait(), 0);
        EXPECT_EQ(ReadWholeFile(out), Utf8(where)) << Utf8(where).size() << " bytes";
    }
}

TEST(NativePath, IsTheFixedPathAsWritten) {
    for (const char* path : {"c:\\backup\\program\\backup.com", "C:\\backup\\log\\backup.log"})
        EXPECT_EQ(NativePath(path), path);
}

TEST(PathInFolder, JoinsWithABackslash) {
    EXPECT_EQ(PathInFolder("C:\\Program Files\\Quadrel Backup", "PixelLst.TXT"),
              "C:\\Program Files\\Quadrel Backup\\PixelLst.TXT");
}

// The test session runs with LANG=C, which Wine takes as en-US.
TEST(FormatClock, UsesTheUsersShortDateAndTimeForms) {
    struct Case {
        std::tm reading;
        const char* date;
        const char* time;
    };
    const Case cases[] = {
        {ClockReading(1996, 11, 18, 22, 35, 12), "11/18/1996", "10:35:12 PM"},
        {ClockReading(2024, 2, 29, 0, 0, 0), "2/29/2024", "12:00:00 AM"},
        {ClockReading(2001, 1, 2, 12, 5, 9), "1/2/2001", "12:05:09 PM"},
    };
    for (const Case& c : cases) {
        const ClockText text = FormatClock(c.reading);
        EXPECT_EQ(text.date, c.date);
        EXPECT_EQ(text.time, c.time);
    }
}

bool SameMinute(const SYSTEMTIME& a, const SYSTEMTIME& b) {
    return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay && a.wHour == b.wHour &&
           a.wMinute == b.wMinute;
}

// The reading is the local time of the moment it was taken (read again if
// the minute turned over around it).
TEST(ReadLocalClock, ReadsTheLocalTime) {
    SYSTEMTIME before, after;
    std::tm reading;
    do {
        GetLocalTime(&before);
        reading = ReadLocalClock();
        GetLocalTime(&after);
    } while (!SameMinute(before, after));
    EXPECT_EQ(reading.tm_year + 1900, before.wYear);
    EXPECT_EQ(reading.tm_mon + 1, before.wMonth);
    EXPECT_EQ(reading.tm_mday, before.wDay);
    EXPECT_EQ(reading.tm_wday, before.wDayOfWeek);
    EXPECT_EQ(reading.tm_hour, before.wHour);
    EXPECT_EQ(reading.tm_min, before.wMinute);
}

}  // namespace
