// The Backup program's answers as a user gives them: "Yes" starts the backup
// program and appends one dated line, "No" ends without either, and every
// failure is reported and leaves the log as it was.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <iterator>
#include <utility>

#include "tests/e2e/backup_desk.h"
#include "tests/e2e/backup_expected_line.h"
#include "tests/e2e/expect/dissolve_expectation.h"
#include "tests/e2e/harness/poll.h"
#include "tests/system/flock_waiters.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

std::string OneOf(const std::set<std::string>& lines) {
    std::string shown;
    for (const auto& line : lines) shown += "\n  \"" + Visible(line) + "\"";
    return shown;
}

// Answers "Yes" on a prompt that is up and checks what follows: exit status
// 0, the backup program started once and still running, and the log grown by
// exactly one line of the locale's forms. Returns the line.
std::string AnswerYesAndCheck(BackupDesk& desk, const Running& run,
                              const std::string& locale_name) {
    Process& prompt = *run.process;
    const std::string before = desk.log().value_or("");
    const std::size_t runs_before = desk.runs().size();
    const std::time_t first = std::time(nullptr);
    desk.click(run, kCommand1);
    const auto status = prompt.wait_for_exit(kExitTimeout);
    const std::time_t last = std::time(nullptr);
    if (!status) {
        ADD_FAILURE() << "still running after \"Yes\"; stderr: " << prompt.stderr_text();
        return {};
    }
    EXPECT_EQ(status->code, 0) << Describe(*status) << "; stderr: " << prompt.stderr_text();

    // Still running: the prompt neither waited for it nor ended it.
    const std::vector<pid_t> started = StartedPrograms(prompt);
    EXPECT_EQ(started.size(), 1u) << "the backup program must be started once and left running";
    const auto runs = desk.wait_for_runs(runs_before + 1);
    EXPECT_EQ(runs.size(), runs_before + 1) << "the backup program must be started once";
    if (runs.size() == runs_before + 1) {
        EXPECT_EQ(runs.back().path, "/backup/program/backup.com");
        EXPECT_EQ(runs.back().argument_count, 0);
        EXPECT_EQ(started, std::vector<pid_t>{runs.back().pid});
    }

    const std::string after = desk.log().value_or("");
    if (after.size() <= before.size() || after.compare(0, before.size(), before) != 0) {
        ADD_FAILURE() << "the log was not appended to; before \"" << Visible(before)
                      << "\", after \"" << Visible(after) << "\"";
        return {};
    }
    const std::string line = after.substr(before.size());
    const auto expected = ExpectedLogLines(first, last, locale_name);
    EXPECT_TRUE(expected.contains(line))
        << "appended \"" << Visible(line) << "\", expected one of" << OneOf(expected);
    return line;
}

struct LocaleCase {
    const char* name;
    bool german;
};

void PrintTo(const LocaleCase& c, std::ostream* out) {
    *out << c.name;
}

class BackupYes : public testing::TestWithParam<LocaleCase> {};

TEST_P(BackupYes, StartsTheProgramAndAppendsOneLineInTheLocalesForms) {
    BackupDesk desk;
    std::vector<std::string> environment;
    std::vector<fs::path> read_only;
    std::string locale_name = "C";
    if (GetParam().german) {
        const fs::path locales = desk.session.temp / "locales";
        CompileGermanLocale(locales);
        locale_name = kGermanLocale;
        environment = {"LOCPATH=" + locales.string(), std::string("LC_TIME=") + kGermanLocale};
        read_only = {locales};
        // Otherwise a line in C's forms would pass as well.
        const std::time_t now = std::time(nullptr);
        ASSERT_NE(FormatInLocale(now, kGermanLocale).date, FormatInLocale(now, "C").date);
    }
    const Running prompt = desk.start_prompt(environment, read_only);
    ASSERT_NE(prompt.window, None);

    const std::string line = AnswerYesAndCheck(desk, prompt, locale_name);
    EXPECT_EQ(desk.log(), line) << "a missing log is created holding just the line";
}

INSTANTIATE_TEST_SUITE_P(Locales, BackupYes,
                         testing::Values(LocaleCase{"C", false}, LocaleCase{"de_DE", true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(BackupYesTwice, AppendsASecondLineAndLeavesEverythingBeforeItAlone) {
    BackupDesk desk;
    const std::string earlier = "an earlier entry, kept as it is\r\n";
    WriteFile(desk.log_path(), earlier);

    const Running first = desk.start_prompt();
    ASSERT_NE(first.window, None);
    const std::string line1 = AnswerYesAndCheck(desk, first, "C");
    const Running second = desk.start_prompt();
    ASSERT_NE(second.window, None);
    const std::string line2 = AnswerYesAndCheck(desk, second, "C");

    EXPECT_EQ(desk.log(), earlier + line1 + line2);
    const auto runs = desk.runs();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_NE(runs[0].pid, runs[1].pid);
}

TEST(BackupNo, EndsAtOnceWritingAndStartingNothing) {
    BackupDesk desk;
    const Running prompt = desk.start_prompt();
    ASSERT_NE(prompt.window, None);
    desk.click(prompt, kCommand2);
    const auto status = prompt.process->wait_for_exit(kExitTimeout);
    ASSERT_TRUE(status) << "still running after \"No\"";
    EXPECT_EQ(status->code, 0) << Describe(*status)
                               << "; stderr: " << prompt.process->stderr_text();
    EXPECT_TRUE(fs::is_empty(desk.backup_dir() / "log")) << "\"No\" must not touch the log";
    EXPECT_TRUE(StartedPrograms(*prompt.process).empty())
        << "\"No\" must not start the backup program";
    EXPECT_TRUE(desk.runs().empty());
}

// Which step of the dissolve the picture area shows, if any.
class DissolveSteps {
public:
    DissolveSteps() {
        const PixelOrderList order =
            ReadPixelOrder(BackupExecutable().parent_path() / "PixelLst.TXT");
        for (int step = 0; step <= kLastStep; ++step)
            steps_.push_back(ExpectedPictureArea(BackupLogo(), BackupBanner(), order, step));
    }
    std::optional<int> shown(const Image& picture) const {
        for (int step = 0; step <= kLastStep; ++step)
            if (picture == steps_[static_cast<std::size_t>(step)]) return step;
        return std::nullopt;
    }

private:
    std::vector<Image> steps_;
};

struct MomentCase {
    const char* name;
    int first_step, last_step;  // what the picture shows when "Yes" is clicked
};

void PrintTo(const MomentCase& c, std::ostream* out) {
    *out << c.name;
}

class BackupYesAnyMoment : public testing::TestWithParam<MomentCase> {};

TEST_P(BackupYesAnyMoment, BehavesTheSameBeforeDuringAndAfterTheDissolve) {
    const MomentCase& c = GetParam();
    const DissolveSteps steps;
    BackupDesk desk;
    const Running prompt = desk.start_prompt();
    ASSERT_NE(prompt.window, None);

    // "Yes" goes in as soon as the picture shows the moment, or right after
    // it when the machine was too slow to catch it.
    std::optional<int> step;
    bool at_the_moment = false;
    const auto shown = desk.session.screen.wait_until(
        prompt.picture,
        [&](const Image& picture) {
            step = steps.shown(picture);
            at_the_moment = step && *step >= c.first_step && *step <= c.last_step;
            return at_the_moment || (step && *step > c.last_step);
        },
        kAppearTimeout);
    ASSERT_TRUE(shown.satisfied) << "the picture shows "
                                 << (step ? "step " + std::to_string(*step)
                                          : std::string("no step of the dissolve"))
                                 << " at " << c.name;

    const std::string line = AnswerYesAndCheck(desk, prompt, "C");
    EXPECT_EQ(desk.log(), line);
    if (!at_the_moment)
        GTEST_SKIP() << "the machine was too slow to answer " << c.name
                     << " the dissolve: the picture had reached step " << *step;
}

INSTANTIATE_TEST_SUITE_P(Moments, BackupYesAnyMoment,
                         testing::Values(MomentCase{"before", 0, 0},
                                         MomentCase{"during", 1, kLastStep - 1},
                                         MomentCase{"after", kLastStep, kLastStep}),
                         [](const auto& p) { return std::string(p.param.name); });

// A failure of "Yes": how the desk is spoilt, what the report must name, and
// whether the backup program has been started before it.
struct FailureCase {
    const char* name;
    void (*spoil)(const BackupDesk&);
    const char* file;
    const char* reason;
    bool program_ran;
    bool earlier_log;  // whether the log holds a line before "Yes"
    void (*log_as_it_was)(const BackupDesk&);
};

void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

const std::string kEarlierLog = "earlier line\r\n";

void RemoveProgram(const BackupDesk& desk) {
    fs::remove(desk.program_path());
}
void MakeProgramNotExecutable(const BackupDesk& desk) {
    fs::permissions(desk.program_path(), fs::perms::owner_read | fs::perms::owner_write |
                                             fs::perms::group_read | fs::perms::others_read);
}
void RemoveLogFolder(const BackupDesk& desk) {
    fs::remove_all(desk.log_path().parent_path());
}
// The tests run as root, whom file modes do not stop; a folder cannot be
// opened for writing by anyone.
void PutFolderInPlaceOfLog(const BackupDesk& desk) {
    fs::remove(desk.log_path());
    fs::create_directory(desk.log_path());
}

// Without a reader, an ordinary open of a FIFO for writing blocks for ever.
void PutFifoInPlaceOfLog(const BackupDesk& desk) {
    fs::remove(desk.log_path());
    ASSERT_EQ(mkfifo(desk.log_path().c_str(), 0600), 0);
}

// The program saved with Windows line ends: "#!/bin/sh\r" names an
// interpreter that does not exist.
void GiveProgramWindowsLineEnds(const BackupDesk& desk) {
    std::ifstream in(desk.program_path(), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string crlf;
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    std::ofstream(desk.program_path(), std::ios::binary | std::ios::trunc) << crlf;
}

// Another program holding the log locked all through "Yes": this test's own
// process, by an open of its own, let go once the outcome is judged.
int log_held_locked = -1;
void LockLogInAnotherProgram(const BackupDesk& desk) {
    log_held_locked = open(desk.log_path().c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(flock(log_held_locked, LOCK_EX), 0);
}

void EarlierLogKept(const BackupDesk& desk) {
    EXPECT_EQ(desk.log(), kEarlierLog);
}
void EarlierLogKeptAndUnlocked(const BackupDesk& desk) {
    EarlierLogKept(desk);
    close(std::exchange(log_held_locked, -1));
}
void NoLogMade(const BackupDesk& desk) {
    EXPECT_TRUE(fs::is_empty(desk.log_path().parent_path()));
}
void LogFolderStillMissing(const BackupDesk& desk) {
    EXPECT_FALSE(fs::exists(desk.log_path().parent_path())) << "the log's folder was created";
}
void FifoStillInPlaceOfLog(const BackupDesk& desk) {
    EXPECT_TRUE(fs::is_fifo(desk.log_path()));
}
void FolderInPlaceOfLogStillEmpty(const BackupDesk& desk) {
    EXPECT_TRUE(fs::is_directory(desk.log_path()) && fs::is_empty(desk.log_path()));
}

class BackupYesFails : public testing::TestWithParam<FailureCase> {};

TEST_P(BackupYesFails, ReportsTheFileAndReasonLeavesTheLogAsItWasAndExitsWith1) {
    const FailureCase& c = GetParam();
    BackupDesk desk;
    if (c.earlier_log) WriteFile(desk.log_path(), kEarlierLog);
    c.spoil(desk);
    const Running prompt = desk.start_prompt();
    ASSERT_NE(prompt.window, None);

    desk.click(prompt, kCommand1);
    const auto report = desk.dismiss_error_report();
    EXPECT_TRUE(report) << "no error report appeared; stderr: " << prompt.process->stderr_text();
    const auto status = prompt.process->wait_for_exit(kExitTimeout);
    ASSERT_TRUE(status) << "still running after the error report";
    EXPECT_EQ(status->code, 1) << Describe(*status)
                               << "; stderr: " << prompt.process->stderr_text();

    const std::string reported = prompt.process->stderr_text();
    EXPECT_NE(reported.find(c.file), std::string::npos) << "stderr: " << reported;
    EXPECT_NE(reported.find(c.reason), std::string::npos) << "stderr: " << reported;
    const bool says_running = reported.find("is already running") != std::string::npos;
    EXPECT_EQ(says_running, c.program_ran) << "stderr: " << reported;
    const std::size_t starts = c.program_ran ? 1 : 0;
    EXPECT_EQ(StartedPrograms(*prompt.process).size(), starts);
    EXPECT_EQ(desk.wait_for_runs(starts).size(), starts);
    c.log_as_it_was(desk);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, BackupYesFails,
    testing::Values(FailureCase{"program_missing", RemoveProgram, "/backup/program/backup.com",
                                "No such file or directory", false, false, NoLogMade},
                    FailureCase{"program_not_executable", MakeProgramNotExecutable,
                                "/backup/program/backup.com", "Permission denied", false, true,
                                EarlierLogKept},
                    FailureCase{"log_folder_missing", RemoveLogFolder, "/backup/log/backup.log",
                                "No such file or directory", true, false, LogFolderStillMissing},
                    FailureCase{"log_is_a_folder", PutFolderInPlaceOfLog, "/backup/log/backup.log",
                                "Is a directory", true, false, FolderInPlaceOfLogStillEmpty},
                    FailureCase{"log_is_a_fifo", PutFifoInPlaceOfLog, "/backup/log/backup.log",
                                "is not a regular file", true, false, FifoStillInPlaceOfLog},
                    FailureCase{"program_with_windows_line_ends", GiveProgramWindowsLineEnds,
                                "/backup/program/backup.com",
                                "followed by a carriage return: the file has Windows line ends",
                                false, true, EarlierLogKept},
                    FailureCase{"log_locked_by_another_program", LockLogInAnotherProgram,
                                "/backup/log/backup.log",
                                "is locked by another program, which has held it for 5 seconds",
                                true, true, EarlierLogKeptAndUnlocked}),
    [](const auto& p) { return std::string(p.param.name); });

// The Backup process itself inside the prompt's sandbox: bwrap runs it as a
// child, in the prompt's process group.
pid_t BackupIn(const Process& prompt) {
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const pid_t pid = std::atoi(entry.path().filename().c_str());
        std::string name;
        std::ifstream(entry.path() / "comm") >> name;
        if (pid > 0 && name == "Backup" && getpgid(pid) == prompt.pid()) return pid;
    }
    return -1;
}

// While "Yes" waits for a log another program holds, a termination signal
// ends the prompt as it always does (bwrap hands on its status as 128 + the
// signal).
TEST(BackupYesWaitingForTheLog, EndsOnASignalWithItsUsualStatus) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        BackupDesk desk;
        WriteFile(desk.log_path(), kEarlierLog);
        LockLogInAnotherProgram(desk);
        const Running prompt = desk.start_prompt();
        ASSERT_NE(prompt.window, None);
        desk.click(prompt, kCommand1);
        EXPECT_TRUE(PollUntil([&] { return SomeoneWaitsToLock(desk.log_path()); }, kExitTimeout))
            << "never waited for the lock; stderr: " << prompt.process->stderr_text();
        const pid_t backup = BackupIn(*prompt.process);
        ASSERT_GT(backup, 0);
        kill(backup, signal);
        const auto status = prompt.process->wait_for_exit(kExitTimeout);
        ASSERT_TRUE(status) << "still running after " << strsignal(signal);
        EXPECT_EQ(status->code, 128 + signal) << Describe(*status);
        EarlierLogKeptAndUnlocked(desk);
    }
}

}  // namespace
}  // namespace e2e
