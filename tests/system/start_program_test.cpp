/*
 * Starts small shell scripts through StartProgram and checks what they inherit, when the call
 * returns and how failures are worded. The scripts report by writing files into a temporary
 * folder, which the tests read only after WaitForExit has collected the process. Failed starts
 * must throw a RuntimeError with the exact message and leave no child process behind.
 */
#include "dissolve/system/start_program.h"

#include "dissolve/runtime_error.h"
#include "tests/system/test_files.h"

#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Reaps the child as well as waiting for it. The result is its exit code, or -1 if the wait fails
// or a signal ended it.
int WaitForExit(long pid) {
    int status;
    if (waitpid(static_cast<pid_t>(pid), &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

TEST(StartProgram, StartsTheProgramByItsPathAloneAndDoesNotWait) {
    TempFolder folder;
    // Blanks, a quote and a dollar sign would go wrong through a shell.
    fs::path program = folder / "back up $HOME's.com";
    fs::path go = folder / "go";
    fs::path ran = folder / "ran";
    // The program waits until the test lets it go, so it is still running
    // when StartProgram has returned.
    ASSERT_EQ(mkfifo(go.c_str(), 0600), 0);
    // Opening a fifo for reading blocks until a writer opens it, so the script cannot reach its
    // echo before the test allows it. The echo then records the script's own path and its argument
    // count.
    WriteScript(program, "read line < " + Quoted(go) + "\necho \"$0 $#\" > " + Quoted(ran));
    long pid = StartProgram(program, "the backup program");
    EXPECT_FALSE(fs::exists(ran));
    // This open blocks in turn until the script has opened its end, so the two sides meet here
    // whichever comes first.
    int fifo = open(go.c_str(), O_WRONLY);
    ASSERT_GE(fifo, 0);
    ASSERT_EQ(write(fifo, "\n", 1), 1);
    close(fifo);
    // The exit is awaited before the report is read; otherwise the file could still be missing or
    // empty.
    EXPECT_EQ(WaitForExit(pid), 0);
    EXPECT_EQ(ReadWholeFile(ran), program.string() + " 0\n");
}

TEST(StartProgram, ProgramGetsNoneOfOurFilesAndACleanSignalState) {
    TempFolder folder;
    fs::path program = folder / "backup.com";
    fs::path report = folder / "report";
    // The shell reads its own signal state with built-ins alone, before it
    // starts anything that could change it for a moment.
    WriteScript(program,
                "while read -r line; do case $line in Sig*) echo \"$line\";; esac; done < "
                "/proc/self/status > " +
                    Quoted(report) + "\nls -l /proc/$$/fd >> " + Quoted(report));
    // Opened without O_CLOEXEC, so an ordinary fork and exec would hand this descriptor on. Its
    // name would then show up in the script's listing of its open files.
    int leaked = open((folder / "leak-probe").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(leaked, 0);
    sigset_t usr1, old_mask;
    sigemptyset(&usr1);
    sigaddset(&usr1, SIGUSR1);
    // Blocked and ignored signals both survive an exec, so the script sees them as clear only if
    // StartProgram resets them. SIGUSR1 tests the mask and SIGUSR2 the ignored set.
    sigprocmask(SIG_BLOCK, &usr1, &old_mask);
    auto old_usr2 = std::signal(SIGUSR2, SIG_IGN);

    long pid = StartProgram(program, "the backup program");

    // The test process gets its own signal state back before the first assertion that could leave
    // the test early.
    std::signal(SIGUSR2, old_usr2);
    sigprocmask(SIG_SETMASK, &old_mask, nullptr);
    close(leaked);
    ASSERT_EQ(WaitForExit(pid), 0);
    std::string text = ReadWholeFile(report);
    EXPECT_EQ(text.find("leak-probe"), std::string::npos) << text;
    EXPECT_NE(text.find("SigBlk:\t0000000000000000\n"), std::string::npos) << text;
    std::size_t ignored_at = text.find("SigIgn:\t");
    ASSERT_NE(ignored_at, std::string::npos) << text;
    // The label with its tab is 8 characters long, and the 16 hexadecimal digits of the mask
    // follow it.
    unsigned long long ignored = std::stoull(text.substr(ignored_at + 8, 16), nullptr, 16);
    // Signal n is bit n - 1 of the mask: where SIGUSR2 is 12, this tests bit 11, or 0x800. The
    // other bits are left out because the test sets only this one.
    EXPECT_EQ(ignored & (1ull << (SIGUSR2 - 1)), 0u) << text;
}

TEST(StartProgram, FailuresComeBackAtOnceNamingThePathAndTheReason) {
    TempFolder folder;
    // Without a permissions argument the file is readable and writable but not executable, which
    // is what this case needs. It also serves as the plain file in the middle of "not
    // executable/backup.com".
    WriteWholeFile(folder / "not executable", "#!/bin/sh\nexit 0\n");
    WriteWholeFile(folder / "no interpreter line", "exit 0\n", fs::perms::owner_all);
    WriteWholeFile(folder / "missing interpreter", "#! /no/such/sh -e\nexit 0\n",
                   fs::perms::owner_all);
    // The carriage return becomes part of the interpreter's name, so the system looks for a file
    // called "/bin/sh\r".
    WriteWholeFile(folder / "windows line ends", "#!/bin/sh\r\nexit 0\r\n", fs::perms::owner_all);
    fs::create_directory(folder / "a folder");
    const FailureCase cases[] = {
        {"missing", "missing.com", "No such file or directory"},
        {"in a missing folder", "missing/backup.com", "No such file or directory"},
        {"not executable", "not executable", "Permission denied"},
        {"a folder", "a folder", "Permission denied"},
        {"neither a binary nor a script", "no interpreter line", "Exec format error"},
        {"below a plain file", "not executable/backup.com", "Not a directory"},
        {"a script whose interpreter is missing", "missing interpreter",
         "the interpreter \"/no/such/sh\" named on its \"#!\" line: No such file or directory"},
        {"a script saved with CR LF line ends", "windows line ends",
         "its \"#!\" line names the interpreter \"/bin/sh\" followed by a carriage return: the "
         "file has Windows line ends (CR LF)"},
    };
    for (const FailureCase& c : cases) {
        fs::path program = folder / c.name;
        EXPECT_EQ(ErrorOf([&] { StartProgram(program, "the backup program"); }),
                  "Cannot start the backup program \"" + program.string() + "\": " + c.reason + ".")
            << c.what;
    }
    // Nothing was left running or waiting to be reaped.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    // ECHILD means there are no children at all. A child still running would have made waitpid
    // return 0, and an unreaped one its process id.
    EXPECT_EQ(errno, ECHILD);
}

}  // namespace
