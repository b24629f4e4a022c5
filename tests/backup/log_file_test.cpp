/*
 * Checks how LogFile opens, appends to and closes a log: what it creates, what it leaves alone and
 * how it words its failures. Most tests go through AppendLine, and ErrorOf gives the error text,
 * empty when nothing failed. Device files stand in for a null or full disk, while the short write
 * and the simultaneous writers need forked processes that report back through a pipe or their exit
 * status.
 */
#include "backup/log_file.h"

#include "dissolve/runtime_error.h"
#include "tests/backup/test_files.h"

#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Closes explicitly, so that a failure in opening, writing or closing reaches the caller.
void AppendLine(const fs::path& path, std::string_view line) {
    LogFile log(path);
    log.Append(line);
    log.Close();
}

TEST(LogFile, CreatesAMissingFileAndAppendsLeavingEarlierLinesAlone) {
    TempFolder folder;
    fs::path log = folder / "backup.log";
    // The mask decides the permissions of a new file: 0666 under 022 gives the 0644 expected
    // below. It belongs to the whole process, so it is put back straight after the call.
    mode_t old_umask = umask(022);
    AppendLine(log, "first\r\n");
    umask(old_umask);
    EXPECT_EQ(ReadWholeFile(log), "first\r\n");
    EXPECT_EQ(fs::status(log).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
    AppendLine(log, "second\r\n");
    EXPECT_EQ(ReadWholeFile(log), "first\r\nsecond\r\n");
}

TEST(LogFile, AppendsAfterAnUnendedLastLine) {
    TempFolder folder;
    fs::path log = folder / "backup.log";
    // The last line has no line end, and none is put in: the new text follows directly, giving "no
    // endnew".
    WriteWholeFile(log, "kept\r\nno end");
    AppendLine(log, "new\r\n");
    EXPECT_EQ(ReadWholeFile(log), "kept\r\nno endnew\r\n");
}

TEST(LogFile, SpecialFileWithNothingToFlushIsWritten) {
    TempFolder folder;
    fs::create_symlink("/dev/null", folder / "backup.log");
    EXPECT_EQ(ErrorOf([&] { AppendLine(folder / "backup.log", "line\r\n"); }), "");
}

TEST(LogFile, FailuresToOpenNameTheFileAndTheReasonAndCreateNothing) {
    TempFolder folder;
    WriteWholeFile(folder / "plain file", "untouched");
    fs::create_directory(folder / "a folder");
    const FailureCase cases[] = {
        {"missing folder", "missing/backup.log", "No such file or directory"},
        {"folder is a file", "plain file/backup.log", "Not a directory"},
        {"log is a folder", "a folder", "Is a directory"},
    };
    for (const FailureCase& c : cases) {
        fs::path log = folder / c.name;
        // Only opens the log, so the error cannot come from a write.
        std::string error = ErrorOf([&] { LogFile opened(log); });
        EXPECT_EQ(error, "cannot open the log file \"" + log.string() + "\": " + c.reason)
            << c.what;
    }
    EXPECT_FALSE(fs::exists(folder / "missing"));
    EXPECT_EQ(ReadWholeFile(folder / "plain file"), "untouched");
    EXPECT_TRUE(fs::is_empty(folder / "a folder"));
}

TEST(LogFile, FullDiskIsReported) {
    TempFolder folder;
    // /dev/full can be opened, but each write to it fails for lack of space, so the error has to
    // come from Append itself.
    fs::create_symlink("/dev/full", folder / "backup.log");
    LogFile log(folder / "backup.log");
    EXPECT_EQ(ErrorOf([&] { log.Append("line\r\n"); }), "cannot write the log file \"" +
                                                            (folder / "backup.log").string() +
                                                            "\": No space left on device");
}

TEST(LogFile, ShortWriteIsReported) {
    // A file size limit makes the kernel write only the part that fits; the
    // limit is set in a child process so that the test keeps its own.
    TempFolder folder;
    fs::path log = folder / "backup.log";
    // Ten bytes are there already, so under the limit of 40 only 30 of the 69 new ones fit.
    WriteWholeFile(log, std::string(10, 'e'));
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(report[0]);
        // Writing on at the limit raises SIGXFSZ, which by default kills the process. Ignored, it
        // leaves the write to fail with an error code.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{40, 40};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::string error = ErrorOf([&] { AppendLine(log, std::string(69, 'n')); });
        ssize_t ignored = write(report[1], error.data(), error.size());
        // _exit skips the destructors and exit handlers copied from the parent, so the child does
        // not remove the folder the parent still uses. Status 0 means that the whole message went
        // into the pipe.
        _exit(ignored == static_cast<ssize_t>(error.size()) ? 0 : 1);
    }
    // While the parent holds the writing end, a child that died without a message would leave the
    // read below waiting for ever.
    close(report[1]);
    std::string error(512, '\0');
    ssize_t length = read(report[0], error.data(), error.size());
    close(report[0]);
    int status;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    error.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    EXPECT_EQ(error, "cannot write the log file \"" + log.string() +
                         "\": only 30 of 69 bytes were written");
}

TEST(LogFile, IsNotInheritedByStartedPrograms) {
    TempFolder folder;
    // Stays open while the shell runs, so the listing would show it if it were inherited.
    LogFile opened(folder / "log-probe");
    // A file opened without close-on-exec shows that the listing sees
    // inherited files.
    int leaked = open((folder / "leak-probe").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(leaked, 0);
    std::string listing_path = (folder / "fds").string();
    // In the shell, $$ is its own process number, so ls lists the descriptors which that shell
    // holds.
    std::string command = "ls -l /proc/$$/fd > '" + listing_path + "'";
    int status = std::system(command.c_str());
    close(leaked);
    ASSERT_EQ(status, 0);
    std::string listing = ReadWholeFile(listing_path);
    EXPECT_NE(listing.find("leak-probe"), std::string::npos) << listing;
    EXPECT_EQ(listing.find("log-probe"), std::string::npos) << listing;
}

TEST(LogFile, FiftyProcessesAppendingAtOnceNeverInterleave) {
    // Long lines, so that a line written in more than one piece would be
    // caught. All processes wait on one pipe and start together when it is
    // closed.
    constexpr int kWriters = 50;
    TempFolder folder;
    fs::path log = folder / "backup.log";
    auto line_of = [](int writer) {
        std::string number = std::to_string(writer);
        // The number stands at both ends because the letters repeat after 26 writers: 0 and 26
        // both use A. Writer 7 makes a line of 3006 bytes.
        return number + ":" + std::string(3000, static_cast<char>('A' + writer % 26)) + ":" +
               number + "\r\n";
    };
    int barrier[2];
    ASSERT_EQ(pipe(barrier), 0);
    std::vector<pid_t> writers;
    for (int writer = 0; writer < kWriters; ++writer) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Each child must drop its copy of the writing end, or the read would never see the
            // pipe close.
            close(barrier[1]);
            char byte;
            ssize_t ignored = read(barrier[0], &byte, 1);
            (void)ignored;
            _exit(ErrorOf([&] { AppendLine(log, line_of(writer)); }).empty() ? 0 : 1);
        }
        writers.push_back(child);
    }
    close(barrier[0]);
    close(barrier[1]);
    for (pid_t child : writers) {
        int status;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    std::string text = ReadWholeFile(log);
    std::set<std::string> expected, found;
    for (int writer = 0; writer < kWriters; ++writer) expected.insert(line_of(writer));
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find("\r\n", start);
        ASSERT_NE(end, std::string::npos) << "unended line at byte " << start;
        // The piece includes its CR LF, so it can be compared with what line_of made.
        found.insert(text.substr(start, end + 2 - start));
        start = end + 2;
    }
    EXPECT_EQ(found, expected);
    // The set hides repeated lines, so the total size is compared as well.
    std::size_t expected_size = 0;
    for (const std::string& line : expected) expected_size += line.size();
    EXPECT_EQ(text.size(), expected_size) << "some line was written twice";
}

}  // namespace
