// Many prompts answering "Yes" at nearly the same moment into one shared
// /backup: the log must hold exactly one whole line per prompt, none torn or
// interleaved, and the backup program must have started once per prompt.
//
// Each prompt runs on an X server of its own, since every prompt's window
// sits at the same fixed place: so each click reaches its own prompt, and
// all of them are sent within a few milliseconds.
//
// BACKUP_E2E_PROMPTS sets how many prompts answer (default 50, which takes a
// few seconds on a machine of a few cores).
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "tests/e2e/backup_desk.h"
#include "tests/e2e/backup_expected_line.h"

namespace e2e {
namespace {

constexpr int kDefaultPrompts = 50;

int PromptCount() {
    const char* set = std::getenv("BACKUP_E2E_PROMPTS");
    if (!set || !*set) return kDefaultPrompts;
    char* end = nullptr;
    const long count = std::strtol(set, &end, 10);
    if (*end != '\0' || count < 1 || count > 500)
        throw std::runtime_error(
            std::string("BACKUP_E2E_PROMPTS must be a count from 1 to 500, not \"") + set + "\"");
    return static_cast<int>(count);
}

// The log cut into lines ended by CR LF, with whatever follows the last one.
struct LogLines {
    std::vector<std::string> lines;
    std::string rest;
};

LogLines SplitLines(const std::string& log) {
    LogLines split;
    std::size_t start = 0;
    for (std::size_t end; (end = log.find("\r\n", start)) != std::string::npos; start = end + 2)
        split.lines.push_back(log.substr(start, end + 2 - start));
    split.rest = log.substr(start);
    return split;
}

TEST(BackupConcurrency, EveryPromptAnsweringYesAtOnceAppendsOneWholeLine) {
    const int count = PromptCount();
    BackupDesk desk;
    std::vector<std::unique_ptr<DesktopSession>> others;
    for (int i = 1; i < count; ++i) others.push_back(std::make_unique<DesktopSession>());
    std::vector<DesktopSession*> sessions = {&desk.session};
    for (const auto& other : others) sessions.push_back(other.get());

    std::vector<Running> prompts;
    for (DesktopSession* session : sessions) {
        prompts.push_back(StartPrompt(*session, desk.backup_dir()));
        ASSERT_NE(prompts.back().window, None) << "prompt " << prompts.size() - 1;
    }

    const std::time_t first = std::time(nullptr);
    for (int i = 0; i < count; ++i) ClickOn(*sessions[i], prompts[i], kCommand1);
    for (int i = 0; i < count; ++i) {
        Process& prompt = *prompts[i].process;
        const auto status = prompt.wait_for_exit(kExitTimeout);
        ASSERT_TRUE(status) << "prompt " << i << " still running after \"Yes\"";
        EXPECT_EQ(status->code, 0)
            << "prompt " << i << ": " << Describe(*status) << "; " << prompt.stderr_text();
        EXPECT_EQ(StartedPrograms(prompt).size(), 1u) << "prompt " << i;
    }
    const std::time_t last = std::time(nullptr);

    const auto log = desk.log();
    ASSERT_TRUE(log) << "no log was written";
    const LogLines split = SplitLines(*log);
    EXPECT_EQ(split.lines.size(), static_cast<std::size_t>(count));
    EXPECT_EQ(split.rest, "") << "bytes after the last whole line";
    const auto expected = ExpectedLogLines(first, last, "C");
    for (std::size_t i = 0; i < split.lines.size(); ++i)
        EXPECT_TRUE(expected.contains(split.lines[i]))
            << "line " << i << " is torn: \"" << Visible(split.lines[i].substr(0, 160)) << "\"";

    std::set<pid_t> started;
    for (const RecordedRun& run : desk.wait_for_runs(static_cast<std::size_t>(count)))
        started.insert(run.pid);
    EXPECT_EQ(started.size(), static_cast<std::size_t>(count)) << "backup programs started";
}

}  // namespace
}  // namespace e2e
