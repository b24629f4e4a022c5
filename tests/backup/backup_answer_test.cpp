/*
 * Checks that answering yes starts the backup program first and then adds one line to the log, and
 * what is reported when either step fails. The fixture puts a shell script in place of the
 * program; Answer turns a thrown RuntimeError into its text, and ProgramRan collects the child
 * process and reads the script's trace. A test that starts the program calls Answer before
 * ProgramRan, since the latter waits for a child of this process.
 */
#include "backup/backup_answer.h"

#include "dissolve/system/clock.h"
#include "backup/log_line.h"
#include "dissolve/runtime_error.h"
#include "tests/system/test_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

namespace {

TEST(FixedBackupTargets, AreTheFixedPathsOnThisSystem) {
    BackupTargets targets = FixedBackupTargets();
    EXPECT_EQ(targets.program, "/backup/program/backup.com");
    EXPECT_EQ(targets.log, "/backup/log/backup.log");
}

// A private stand-in for /backup: the program records that it ran.
class AnswerYesTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(folder_ / "program");
        fs::create_directories(folder_ / "log");
        // The script appends instead of overwriting, so a program started twice leaves two lines
        // and fails the exact comparison in ProgramRan.
        WriteScript(program_, "echo ran >> '" + ran_.string() + "'");
    }

    // Waits for the one started program, if any, and tells whether it ran.
    bool ProgramRan() {
        int status;
        // With no child left, waitpid returns -1 at once and status is not read. Otherwise it
        // blocks until the script ends, so the trace is complete when it is read.
        bool exited = waitpid(-1, &status, 0) > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        return exited && ReadWholeFile(ran_) == "ran\n";
    }

    // An empty result means that nothing was thrown. Exceptions of other types pass through and
    // fail the test.
    std::string Answer(const BackupTargets& targets) {
        try {
            AnswerYes(targets);
        } catch (const RuntimeError& error) {
            return error.what();
        }
        return "";
    }

    TempFolder folder_;
    fs::path program_ = folder_ / "program" / "backup.com";
    fs::path log_ = folder_ / "log" / "backup.log";
    fs::path ran_ = folder_ / "ran";
};

TEST_F(AnswerYesTest, StartsTheProgramAndAppendsOneLineOfThisMoment) {
    WriteWholeFile(log_, "Your last backup was on     01/02/03      at            04:05:06\r\n");
    const std::string earlier = ReadWholeFile(log_);
    std::time_t before = std::time(nullptr);
    EXPECT_EQ(Answer({program_, log_}), "");
    std::time_t after = std::time(nullptr);
    EXPECT_TRUE(ProgramRan());

    std::string text = ReadWholeFile(log_);
    ASSERT_EQ(text.substr(0, earlier.size()), earlier);
    std::string line = text.substr(earlier.size());
    bool of_this_moment = false;
    // The call may cross a second: with before 100 and after 101, both lines are tried and either
    // one is accepted.
    for (std::time_t moment = before; moment <= after; ++moment) {
        std::tm reading{};
        localtime_r(&moment, &reading);
        ClockText clock = FormatClock(reading);
        of_this_moment = of_this_moment || line == BackupLogLine(clock);
    }
    EXPECT_TRUE(of_this_moment) << line;
}

TEST_F(AnswerYesTest, CreatesAMissingLog) {
    EXPECT_EQ(Answer({program_, log_}), "");
    EXPECT_TRUE(ProgramRan());
    std::string text = ReadWholeFile(log_);
    EXPECT_EQ(text.rfind("Your last backup was on     ", 0), 0u) << text;
    // The first line end is also the end of the text, so the new log holds exactly one line.
    EXPECT_EQ(text.find("\r\n"), text.size() - 2) << text;
}

TEST_F(AnswerYesTest, ProgramThatCannotStartLeavesTheLogUntouched) {
    fs::path missing = folder_ / "program" / "missing.com";
    WriteWholeFile(log_, "earlier\r\n");
    EXPECT_EQ(Answer({missing, log_}), "Cannot start the backup program \"" + missing.string() +
                                           "\": No such file or directory.");
    EXPECT_EQ(ReadWholeFile(log_), "earlier\r\n");

    // Second half: with no log there, a failed start must not create one either.
    fs::remove(log_);
    Answer({missing, log_});
    EXPECT_FALSE(fs::exists(log_));
}

// The report says that the backup program runs, so that nobody starts a
// second backup because this one seemed to fail.
TEST_F(AnswerYesTest, LogThatCannotBeWrittenLeavesTheProgramRunningAndNoLineAndSaysSo) {
    const std::string running =
        "\nThe backup program \"" + program_.string() + "\" was started and is already running.";
    // The folder is still empty, so remove succeeds and opening the log fails.
    fs::remove(folder_ / "log");
    EXPECT_EQ(Answer({program_, log_}), "Cannot open the log file \"" + log_.string() +
                                            "\": No such file or directory." + running);
    EXPECT_TRUE(ProgramRan());
    EXPECT_FALSE(fs::exists(folder_ / "log"));

    // A FIFO would block an ordinary open for ever, with the program started.
    fs::create_directory(folder_ / "log");
    ASSERT_EQ(mkfifo(log_.c_str(), 0600), 0);
    // Clears the first run's trace, as ProgramRan expects a single "ran" line.
    fs::remove(ran_);
    EXPECT_EQ(Answer({program_, log_}),
              "The log file \"" + log_.string() + "\" is not a regular file." + running);
    EXPECT_TRUE(ProgramRan());
}

}  // namespace
