// One desk for the Backup program's end-to-end tests: a private X server, a
// private /backup (TMP/backup) holding a backup program of the tests' own
// that records each start, and the shipped Backup run in a sandbox on it.
//
// The recording backup program appends "PID PATH ARGC" to /backup/ran.txt
// and then keeps running, so that a prompt which waited for it would never
// end; the desk ends it with the prompt's process group.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/dissolve_program.h"
#include "tests/e2e/harness/desktop_session.h"

namespace e2e {

// The buttons in the window (2880, 2040 and 4200, 2040 twips; 1095 x 495).
inline constexpr Rect kCommand1{192, 136, 73, 33};  // "Yes"
inline constexpr Rect kCommand2{280, 136, 73, 33};  // "No"

inline constexpr auto kAppearTimeout = std::chrono::seconds(20);
inline constexpr auto kExitTimeout = std::chrono::seconds(20);

// One start of the recording backup program, as it recorded it.
struct RecordedRun {
    pid_t pid;
    std::string path;
    int argument_count;
};

std::filesystem::path BackupExecutable();  // the shipped Backup in the build tree

// The pictures Backup dissolves from and into.
const Image& BackupLogo();
const Image& BackupBanner();

// Starts `program` (the shipped Backup or a copy of it) in a sandbox whose
// /backup is `backup_dir`, on the session's server, with `environment`
// ("NAME=value") added inside the sandbox and the `read_only` folders bound
// at their own paths; waits until its window shows the initial picture (a
// test failure and no window when it does not).
Running StartPrompt(DesktopSession& session, const std::filesystem::path& backup_dir,
                    const std::vector<std::string>& environment = {},
                    const std::vector<std::filesystem::path>& read_only = {},
                    const std::filesystem::path& program = BackupExecutable());
// A left click at the centre of a rectangle of the prompt's window.
void ClickOn(DesktopSession& session, const Running& prompt, const Rect& inner);

class BackupDesk {
public:
    explicit BackupDesk(XServerOptions options = {});

    std::filesystem::path backup_dir() const { return session.temp / "backup"; }
    std::filesystem::path program_path() const { return backup_dir() / "program" / "backup.com"; }
    std::filesystem::path log_path() const { return backup_dir() / "log" / "backup.log"; }

    Running start_prompt(const std::vector<std::string>& environment = {},
                         const std::vector<std::filesystem::path>& read_only = {}) {
        return StartPrompt(session, backup_dir(), environment, read_only);
    }
    // Starts a copy of Backup in TMP/program that reads `order` from beside it.
    Running start_prompt_with_order(const PixelOrderList& order);
    void click(const Running& prompt, const Rect& inner) { ClickOn(session, prompt, inner); }

    // Waits for the run-time error report and dismisses it with its button.
    // Returns the report window's geometry, or nothing when no report came.
    std::optional<Rect> dismiss_error_report();

    std::optional<std::string> log()
        const;                              // the log's bytes, or nothing when there is no log file
    std::vector<RecordedRun> runs() const;  // each start of the recording program, in order
    // The recording program writes its line on its own time, after the prompt
    // may have ended: waits until there are `count` records, or the timeout.
    std::vector<RecordedRun> wait_for_runs(std::size_t count) const;

    DesktopSession session;
};

// Whether a process is alive (and not just waiting to be reaped).
bool Alive(pid_t pid);

// The live processes left in an ended prompt's process group: the programs
// it started and did not wait for. Known at once, unlike their records.
std::vector<pid_t> StartedPrograms(const Process& prompt);

// Text with CR, LF and other control bytes shown as escapes, for failure messages.
std::string Visible(const std::string& bytes);

}  // namespace e2e
