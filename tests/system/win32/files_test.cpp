// InputFile and AppendFile over the Win32 API.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "dissolve/system/append_file.h"
#include "dissolve/system/input_file.h"
#include "dissolve/system/win32/win32_text.h"
#include "tests/system/win32/win32_test_support.h"

namespace {

// A read of 0 bytes ends the loop, so chunk must be greater than 0. Only the first got bytes of
// the buffer are valid after a read.
std::string ReadAll(InputFile& file, std::size_t chunk) {
    std::string text;
    std::vector<char> buffer(chunk);
    while (std::size_t got = file.read(buffer)) text.append(buffer.data(), got);
    return text;
}

// One complete round of opening, appending, flushing and closing, so that consecutive calls
// exercise reopening an existing log. The caller supplies the line end as part of the line.
void AppendOnce(const fs::path& path, const std::string& line) {
    AppendFile file(Utf8(path), "the log file");
    file.append_line(line);
    file.flush();
    file.close();
}

TEST(InputFile, ReadsTheWholeFileInPiecesUnderANonAsciiName) {
    TempFolder folder;
    const fs::path path = folder / L"Reihenfolge \u00e4\u65e5.txt";
    std::string bytes;
    // Multiplying by 7 runs through all 256 byte values before repeating, since 7 and 256 share no
    // factor. Zero bytes, line ends and Ctrl-Z are therefore included, and a read in text mode
    // would change the result.
    for (int i = 0; i < 3000; ++i) bytes += static_cast<char>(i * 7);
    WriteWholeFile(path, bytes);
    InputFile file(Utf8(path), "the pixel order file");
    EXPECT_EQ(ReadAll(file, 1000), bytes);
    file.close();
    EXPECT_FALSE(file.is_open());
}

// Both kinds of file refuse the same paths with the same words.
void Open(const std::string& what, const std::string& path) {
    // The description doubles as the selector: this exact text opens an AppendFile, and other text
    // an InputFile.
    if (what == "the log file") {
        AppendFile file(path, what);
    } else {
        InputFile file(path, what);
    }
}

TEST(Files, WhatCannotBeOpenedIsRefusedNamingThePathAndTheReason) {
    TempFolder folder;
    MakeFolders(folder / L"folder");
    const std::string not_found = SystemErrorText(ERROR_PATH_NOT_FOUND);
    // "error 3" is the bare-number form for a code without system text; with it, the comparisons
    // below would prove little about the reason.
    ASSERT_NE(not_found, "error 3") << "the system has no text for the error";
    struct Case {
        std::string path;
        std::string action;  // "Cannot <action> t", or "T" for a refusal
        std::string reason;  // after the quoted path
    };
    const Case cases[] = {
        {Utf8(folder / L"absent" / L"file.txt"), "Cannot open t", ": " + not_found},
        {Utf8(folder / L"folder"), "Cannot open t", ": it is a folder"},
        {"NUL", "T", " is not a regular file"},
    };
    for (const Case& c : cases) {
        // The leading t is split off because it changes case with the sentence. For "he log file"
        // the case action gives "Cannot open the log file" or "The log file", while Open receives
        // "the log file".
        for (const std::string what : {"he pixel order file", "he log file"}) {
            EXPECT_EQ(ErrorOf([&] { Open("t" + what, c.path); }),
                      c.action + what + " \"" + c.path + "\"" + c.reason + ".");
        }
    }
    // The refused append must not have created the missing folder on its way.
    EXPECT_EQ(GetFileAttributesW((folder / L"absent").c_str()), INVALID_FILE_ATTRIBUTES);
    // Only the input file is tried here, because an AppendFile creates a missing file in an
    // existing folder.
    const std::string absent = Utf8(folder / L"absent.txt");
    EXPECT_EQ(ErrorOf([&] { Open("the pixel order file", absent); }),
              "Cannot open the pixel order file \"" + absent +
                  "\": " + SystemErrorText(ERROR_FILE_NOT_FOUND) + ".");
}

TEST(AppendFile, CreatesAMissingFileAndAppendsLeavingEarlierLinesAlone) {
    TempFolder folder;
    const fs::path log = folder / L"backup.log";
    AppendOnce(log, "first\r\n");
    EXPECT_EQ(ReadWholeFile(log), "first\r\n");
    AppendOnce(log, "second\r\n");
    EXPECT_EQ(ReadWholeFile(log), "first\r\nsecond\r\n");
}

TEST(AppendFile, LineNeverStartsOnATornOne) {
    TempFolder folder;
    const fs::path log = folder / L"backup.log";
    // The last line has no line end, as if a write had been cut short. The append must first close
    // it with CR LF, giving "torn\r\nnext\r\n" and not "tornnext\r\n".
    WriteWholeFile(log, "whole\r\ntorn");
    AppendOnce(log, "next\r\n");
    EXPECT_EQ(ReadWholeFile(log), "whole\r\ntorn\r\nnext\r\n");
}

// Many processes append one long line each at the same moment: every line
// arrives whole, on a line of its own.
// Another program that keeps the log locked is waited for a stated time
// only, then named; the log stays as it was.
TEST(AppendFile, ALockHeldByAnotherIsWaitedForFiveSecondsThenReported) {
    TempFolder folder;
    const fs::path log = folder / L"backup.log";
    WriteWholeFile(log, "earlier\r\n");
    // Sharing for both reading and writing lets the append open the file, so that it fails on the
    // lock and not already on the open.
    const HANDLE holder =
        CreateFileW(log.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    OVERLAPPED start{};
    // The range starts at offset 0 from the zeroed OVERLAPPED, and MAXDWORD in both halves of the
    // length covers the whole file and whatever is appended.
    ASSERT_TRUE(LockFileEx(holder, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &start));
    EXPECT_EQ(ErrorOf([&] { AppendOnce(log, "new\r\n"); }),
              "The log file \"" + Utf8(log) +
                  "\" is locked by another program, which has held it for 5 seconds.");
    // The unlock must name the same range that was locked. The second append below then shows that
    // the earlier timeout has no lasting effect.
    UnlockFileEx(holder, 0, MAXDWORD, MAXDWORD, &start);
    CloseHandle(holder);
    EXPECT_EQ(ReadWholeFile(log), "earlier\r\n");
    AppendOnce(log, "new\r\n");
    EXPECT_EQ(ReadWholeFile(log), "earlier\r\nnew\r\n");
}

TEST(AppendFile, FiftyProcessesAppendingAtOnceNeverInterleave) {
    TempFolder folder;
    const fs::path log = folder / L"backup.log";
    constexpr int kProcesses = 50;
    std::vector<Process> appenders;
    // The processes finish in no fixed order, so the lines are compared without regard to it. A
    // multiset still notices a line that was written twice.
    std::multiset<std::string> expected;
    for (int i = 0; i < kProcesses; ++i) {
        // The letters repeat after 26 processes, but the number keeps each line unique. A run of
        // 2000 equal letters makes a foreign piece in the middle easy to see.
        const std::string line =
            "line " + std::to_string(i) + " " + std::string(2000, static_cast<char>('a' + i % 26));
        expected.insert(line);
        appenders.emplace_back(
            SYSTEM_PROBE, std::vector<std::wstring>{L"append", log.wstring(), WideFromUtf8(line)});
    }
    // Written only after all the processes have been created.
    WriteWholeFile(log.wstring() + L".go", "");
    // The log is read only after each process has ended with status 0, so no append is still under
    // way.
    for (Process& appender : appenders) EXPECT_EQ(appender.Wait(), 0);

    const std::string text = ReadWholeFile(log);
    std::multiset<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find("\r\n", start);
        ASSERT_NE(end, std::string::npos) << "the log ends in a torn line";
        // The line end is left out, as in the expected lines, and the next search starts 2
        // characters further on, behind CR LF.
        lines.insert(text.substr(start, end - start));
        start = end + 2;
    }
    EXPECT_EQ(lines, expected);
}

}  // namespace
