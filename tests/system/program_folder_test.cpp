/*
 * Runs a small separate program through the shell and compares the folder it prints with the real
 * one. The fixture gives each test its own temporary folder holding a fresh copy of that program,
 * so a test may link to it or delete it freely. RunCommand returns the exit status together with
 * the merged output, which lets a test check a printed folder and an error message in the same
 * way.
 */
#include "dissolve/system/paths.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

struct CommandResult {
    int status;
    std::string out;
};

// Runs a command through the shell, capturing standard output and error.
CommandResult RunCommand(const std::string& command) {
    // The redirection applies to the last command of the string, so the program's error text lands
    // in the same pipe as its output.
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return {-1, "popen failed"};
    std::string out;
    std::array<char, 256> chunk;
    size_t n;
    while ((n = fread(chunk.data(), 1, chunk.size(), pipe)) > 0) out.append(chunk.data(), n);
    int status = pclose(pipe);
    // An exit code exists only after a normal exit; an end by a signal becomes -1.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

class ProgramFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/program_folder_XXXXXX";
        // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        // The folder itself is reached through a symlink in /tmp on some
        // systems; compare against the resolved form.
        root_ = fs::canonical(pattern);
        real_dir_ = root_ / "real dir";
        fs::create_directory(real_dir_);
        program_ = real_dir_ / "prog";
        fs::copy_file(PRINT_PROGRAM_FOLDER, program_);
    }
    void TearDown() override { fs::remove_all(root_); }

    // Single quotes keep blanks and dollar signs literal, but a path that itself contains a single
    // quote would end the quoting early.
    static std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

    fs::path root_;
    fs::path real_dir_;
    fs::path program_;
};

TEST_F(ProgramFolderTest, NamesTheRealFolderHoweverTheProgramIsReached) {
    fs::create_directory(root_ / "links");
    fs::create_symlink(program_, root_ / "links" / "file link");
    fs::create_directory_symlink(real_dir_, root_ / "dir link");
    // A relative target is resolved from the folder of the link, so this one leads from links up
    // to the root and down into "real dir".
    fs::create_symlink("../real dir/prog", root_ / "links" / "relative link");

    const std::string ways[] = {
        Quoted(program_),
        Quoted(root_ / "links" / "file link"),
        Quoted(root_ / "dir link" / "prog"),
        Quoted(root_ / "links" / "relative link"),
        "cd " + Quoted(root_ / "links") + " && './relative link'",
    };
    for (const std::string& way : ways) {
        CommandResult run = RunCommand(way);
        EXPECT_EQ(run.status, 0) << way << ": " << run.out;
        EXPECT_EQ(run.out, real_dir_.string()) << way;
    }
}

TEST_F(ProgramFolderTest, ProgramInTheRootFolderGetsTheRoot) {
    // A private root with the program as /prog, the system's libraries
    // bound read-only beside it.
    CommandResult run = RunCommand(
        "bwrap --ro-bind /usr /usr --symlink usr/lib /lib --symlink usr/lib64 /lib64"
        " --proc /proc --dev /dev --ro-bind " +
        Quoted(program_) + " /prog /prog");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out, "/");
}

TEST_F(ProgramFolderTest, DeletedExecutableIsARuntimeError) {
    CommandResult run = RunCommand(Quoted(program_) + " --delete-self");
    // The program returns 2 when removing its file fails, so 1 shows that the removal worked and
    // the folder lookup then threw.
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find("Cannot find the program's folder"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("/proc/self/exe"), std::string::npos) << run.out;
    EXPECT_FALSE(fs::exists(program_));
}

}  // namespace
