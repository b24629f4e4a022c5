#include "dissolve/system/append_file.h"

#include "dissolve/runtime_error.h"
#include "tests/system/test_files.h"
#include "tests/system/flock_waiters.h"

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sched.h>
#include <set>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace {

void append_line(const fs::path& path, std::string_view line) {
    AppendFile log(path, "the log file");
    log.append_line(line);
    log.flush();
    log.close();
}

std::string LogError(const fs::path& log, std::string_view reason) {
    return "Cannot write the log file \"" + log.string() + "\": " + std::string(reason) + ".";
}

// Runs `action` in a child process, for what must not touch the test's own
// process (limits, mounts), and returns the text it hands back; a child
// that dies says so.
std::string InChildProcess(const std::function<std::string()>& action) {
    int report[2];
    if (pipe(report) != 0) return "pipe failed";
    pid_t child = fork();
    if (child < 0) return "fork failed";
    if (child == 0) {
        close(report[0]);
        std::string text = action();
        ssize_t written = write(report[1], text.data(), text.size());
        _exit(written == static_cast<ssize_t>(text.size()) ? 0 : 1);
    }
    close(report[1]);
    std::string text;
    char chunk[512];
    ssize_t got;
    while ((got = read(report[0], chunk, sizeof chunk)) > 0) text.append(chunk, got);
    close(report[0]);
    int status;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "the child process failed: " + text;
    return text;
}

void WriteProcFile(const char* path, const std::string& text) {
    std::ofstream(path) << text;
}

// In a child process: enters a mount namespace of its own, whose mounts the
// rest of the system never sees. Root needs nothing more (its mounts made
// private, so that none propagates back); anyone else makes it inside a
// user namespace of their own, which needs no privilege where the system
// allows user namespaces (a chroot does not). Returns "" or what failed.
std::string EnterPrivateMountNamespace() {
    if (geteuid() == 0) {
        if (unshare(CLONE_NEWNS) != 0) return std::string("unshare: ") + std::strerror(errno);
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return std::string("making the mounts private: ") + std::strerror(errno);
        return "";
    }
    const uid_t uid = getuid();
    const gid_t gid = getgid();
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return std::string("unshare: ") + std::strerror(errno);
    WriteProcFile("/proc/self/setgroups", "deny");
    WriteProcFile("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1");
    WriteProcFile("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1");
    return "";
}

// In a child process: mounts a tmpfs of `size` bytes on `folder` in a
// mount namespace of its own. Returns "" or what failed.
std::string MountSmallTmpfs(const fs::path& folder, const std::string& size) {
    std::string failed = EnterPrivateMountNamespace();
    if (!failed.empty()) return failed;
    const std::string options = "size=" + size;
    if (mount("none", folder.c_str(), "tmpfs", 0, options.c_str()) != 0)
        return std::string("mount: ") + std::strerror(errno);
    return "";
}

// Fills the file system of `folder` to its last byte.
void FillUp(const fs::path& folder) {
    std::ofstream filler(folder / "filler", std::ios::binary);
    const std::string page(4096, 'f');
    while (filler.write(page.data(), page.size()) && filler.flush()) {
    }
}

TEST(AppendFile, CreatesAMissingFileAndAppendsLeavingEarlierLinesAlone) {
    TempFolder folder;
    fs::path log = folder / "backup.log";
    mode_t old_umask = umask(022);
    append_line(log, "first\r\n");
    umask(old_umask);
    EXPECT_EQ(ReadWholeFile(log), "first\r\n");
    EXPECT_EQ(fs::status(log).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
    append_line(log, "second\r\n");
    EXPECT_EQ(ReadWholeFile(log), "first\r\nsecond\r\n");
}

TEST(AppendFile, FollowsALinkToTheLog) {
    TempFolder folder;
    WriteWholeFile(folder / "real.log", "first\r\n");
    fs::create_symlink("real.log", folder / "backup.log");
    append_line(folder / "backup.log", "second\r\n");
    EXPECT_EQ(ReadWholeFile(folder / "real.log"), "first\r\nsecond\r\n");
    EXPECT_TRUE(fs::is_symlink(folder / "backup.log"));
}

TEST(AppendFile, LineNeverStartsOnATornOne) {
    const struct {
        const char* before;
        const char* after;
    } cases[] = {
        {"", "new\r\n"},
        {"kept\r\n", "kept\r\nnew\r\n"},
        {"kept\n", "kept\nnew\r\n"},
        {"kept\r\ntorn", "kept\r\ntorn\r\nnew\r\n"},
        {"kept\r\ntorn\r", "kept\r\ntorn\r\r\nnew\r\n"},
    };
    TempFolder folder;
    fs::path log = folder / "backup.log";
    for (const auto& c : cases) {
        WriteWholeFile(log, c.before);
        append_line(log, "new\r\n");
        EXPECT_EQ(ReadWholeFile(log), c.after) << "after " << testing::PrintToString(c.before);
    }
}

TEST(AppendFile, FailuresToOpenNameTheFileAndTheReasonAndCreateNothing) {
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
        std::string error = ErrorOf([&] { AppendFile opened(log, "the log file"); });
        EXPECT_EQ(error, "Cannot open the log file \"" + log.string() + "\": " + c.reason + ".")
            << c.what;
    }
    EXPECT_FALSE(fs::exists(folder / "missing"));
    EXPECT_EQ(ReadWholeFile(folder / "plain file"), "untouched");
    EXPECT_TRUE(fs::is_empty(folder / "a folder"));
}

// A FIFO or a device in place of the log is refused before anything is
// written, and never waited on: without a reader an ordinary open of a FIFO
// blocks for ever.
TEST(AppendFile, WhatIsNotARegularFileIsRefusedAtOnce) {
    TempFolder folder;
    const fs::path log = folder / "backup.log";
    const struct {
        const char* what;
        bool fifo;
        bool with_reader;
        const char* link_to;
    } cases[] = {
        {"FIFO without a reader", true, false, nullptr},
        {"FIFO with a reader", true, true, nullptr},
        {"link to /dev/null", false, false, "/dev/null"},
        {"link to /dev/full", false, false, "/dev/full"},
    };
    for (const auto& c : cases) {
        fs::remove(log);
        int reader = -1;
        if (c.fifo) {
            ASSERT_EQ(mkfifo(log.c_str(), 0600), 0);
            if (c.with_reader) reader = open(log.c_str(), O_RDONLY | O_NONBLOCK);
        } else {
            fs::create_symlink(c.link_to, log);
        }
        EXPECT_EQ(ErrorOf([&] { append_line(log, "line\r\n"); }),
                  "The log file \"" + log.string() + "\" is not a regular file.")
            << c.what;
        if (reader >= 0) {
            char byte;
            EXPECT_EQ(read(reader, &byte, 1), 0) << c.what << ": something was written";
            close(reader);
        }
    }
}

// A full disk: a write that is cut short, or fails outright, leaves the log
// exactly as it was; once there is room again the next line follows whole.
TEST(AppendFile, FullDiskLeavesTheLogAsItWas) {
    const std::string no_namespace = InChildProcess(EnterPrivateMountNamespace);
    if (!no_namespace.empty())
        GTEST_SKIP()
            << "a small file system needs a mount namespace, which this machine does not give: "
            << no_namespace;
    const std::string line = "Your last backup was on     11/18/96      at            22:35:12\r\n";
    const struct {
        const char* what;
        bool log_there;
        std::size_t room;  // left in the log's last page
        std::string reason;
    } cases[] = {
        {"room for part of the line", true, 30,
         "only 30 of " + std::to_string(line.size()) +
             " bytes could be written; the file is left as it was"},
        {"no room at all", true, 0, "No space left on device; the file is left as it was"},
        // The log made for the line is removed again.
        {"no log yet", false, 0, "No space left on device; the file is left as it was"},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        const fs::path log = folder / "backup.log";
        const std::string earlier =
            c.log_there ? std::string(4096 - c.room - 2, 'e') + "\r\n" : std::string();
        std::string outcome = InChildProcess([&]() -> std::string {
            std::string failed = MountSmallTmpfs(folder.path(), "8k");
            if (!failed.empty()) return failed;
            if (c.log_there) WriteWholeFile(log, earlier);
            FillUp(folder.path());
            std::string error = ErrorOf([&] { append_line(log, line); });
            if (error != LogError(log, c.reason)) return "full disk: " + error;
            if (fs::exists(log) != c.log_there) return "the log was made or removed";
            if (c.log_there && ReadWholeFile(log) != earlier) return "the log changed";
            fs::remove(folder / "filler");
            error = ErrorOf([&] { append_line(log, line); });
            if (!error.empty()) return "with room again: " + error;
            if (ReadWholeFile(log) != earlier + line) return "with room again: not one whole line";
            return "";
        });
        EXPECT_EQ(outcome, "") << c.what;
    }
}

TEST(AppendFile, ShortWriteIsCutBack) {
    // A file size limit makes the kernel write only the part that fits.
    TempFolder folder;
    fs::path log = folder / "backup.log";
    WriteWholeFile(log, std::string(8, 'e') + "\r\n");
    std::string error = InChildProcess([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{40, 40};
        setrlimit(RLIMIT_FSIZE, &limit);
        return ErrorOf([&] { append_line(log, std::string(69, 'n')); });
    });
    EXPECT_EQ(error,
              LogError(log, "only 30 of 69 bytes could be written; the file is left as it was"));
    EXPECT_EQ(ReadWholeFile(log), std::string(8, 'e') + "\r\n");
}

// A child appending while the test holds the lock; returns its pid once the
// kernel lists it as waiting.
pid_t ChildWaitingToAppend(const fs::path& log, int held, int report) {
    pid_t child = fork();
    if (child == 0) {
        close(held);  // the lock belongs to the open file, which the child would share
        const std::string error = ErrorOf([&] { append_line(log, "new\r\n"); });
        _exit(write(report, error.data(), error.size()) == static_cast<ssize_t>(error.size()) ? 0
                                                                                              : 1);
    }
    for (int look = 0; look < 60000 && child > 0 && !SomeoneWaitsToLock(log); ++look) usleep(1000);
    return child;
}

// What a child of ChildWaitingToAppend reported: empty when its append
// succeeded.
std::string ReadReport(int report) {
    std::string error(512, '\0');
    error.resize(static_cast<std::size_t>(std::max<ssize_t>(0, read(report, error.data(), 512))));
    return error;
}

// A log of one line, locked by the test as another program would hold it,
// and the pipe appending children report through.
class LockedLog : public testing::Test {
protected:
    void SetUp() override {
        WriteWholeFile(log, "earlier\r\n");
        held = open(log.c_str(), O_RDONLY);
        ASSERT_EQ(flock(held, LOCK_EX), 0);
        ASSERT_EQ(pipe(report), 0);
    }
    void TearDown() override {
        for (int fd : {held, report[0], report[1]}) {
            if (fd >= 0) close(fd);
        }
    }
    void unlock() { close(std::exchange(held, -1)); }
    // Read after this, the report ends with what the children wrote.
    void close_reports_end() { close(std::exchange(report[1], -1)); }

    TempFolder folder;
    const fs::path log = folder / "backup.log";
    int held = -1;
    int report[2] = {-1, -1};
};

TEST_F(LockedLog, AnAppendWaitsForTheLock) {
    pid_t child = ChildWaitingToAppend(log, held, report[1]);
    ASSERT_GT(child, 0);
    close_reports_end();
    EXPECT_TRUE(SomeoneWaitsToLock(log)) << "the append never waited for the lock";
    EXPECT_EQ(ReadWholeFile(log), "earlier\r\n") << "appended while another held the lock";
    unlock();
    int status;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(ReadReport(report[0]), "");
    EXPECT_EQ(ReadWholeFile(log), "earlier\r\nnew\r\n");
}

// Another program that keeps the lock is waited for a stated time only,
// and then named; and a signal ends the wait as it ends the program.
TEST_F(LockedLog, HeldTooLongItIsReportedAndTheWaitEndsOnASignal) {
    pid_t patient = ChildWaitingToAppend(log, held, report[1]);
    ASSERT_GT(patient, 0);
    int status;
    ASSERT_EQ(waitpid(patient, &status, 0), patient);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(ReadReport(report[0]),
              "The log file \"" + log.string() +
                  "\" is locked by another program, which has held it for 5 seconds.");

    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        pid_t signalled = ChildWaitingToAppend(log, held, report[1]);
        ASSERT_GT(signalled, 0);
        ASSERT_TRUE(SomeoneWaitsToLock(log)) << "the append never waited for the lock";
        kill(signalled, signal);
        ASSERT_EQ(waitpid(signalled, &status, 0), signalled);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << strsignal(signal);
    }
    EXPECT_EQ(ReadWholeFile(log), "earlier\r\n");
}

TEST(AppendFile, IsNotInheritedByStartedPrograms) {
    TempFolder folder;
    AppendFile opened(folder / "log-probe", "the log file");
    // A file opened without close-on-exec shows that the listing sees
    // inherited files.
    int leaked = open((folder / "leak-probe").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(leaked, 0);
    std::string listing_path = (folder / "fds").string();
    std::string command = "ls -l /proc/$$/fd > '" + listing_path + "'";
    int status = std::system(command.c_str());
    close(leaked);
    ASSERT_EQ(status, 0);
    std::string listing = ReadWholeFile(listing_path);
    EXPECT_NE(listing.find("leak-probe"), std::string::npos) << listing;
    EXPECT_EQ(listing.find("log-probe"), std::string::npos) << listing;
}

TEST(AppendFile, FiftyProcessesAppendingAtOnceNeverInterleave) {
    // Long lines, so that a line written in more than one piece would be
    // caught. All processes wait on one pipe and start together when it is
    // closed.
    constexpr int kWriters = 50;
    TempFolder folder;
    fs::path log = folder / "backup.log";
    auto line_of = [](int writer) {
        std::string number = std::to_string(writer);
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
            close(barrier[1]);
            char byte;
            ssize_t ignored = read(barrier[0], &byte, 1);
            (void)ignored;
            _exit(ErrorOf([&] { append_line(log, line_of(writer)); }).empty() ? 0 : 1);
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
        found.insert(text.substr(start, end + 2 - start));
        start = end + 2;
    }
    EXPECT_EQ(found, expected);
    std::size_t expected_size = 0;
    for (const std::string& line : expected) expected_size += line.size();
    EXPECT_EQ(text.size(), expected_size) << "some line was written twice";
}

}  // namespace
