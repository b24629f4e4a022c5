/*
 * Lays out the folders a backup run needs, starts the prompt in a sandbox over them and reads back
 * what happened. The BackupDesk constructor puts the recording script in place before a prompt can
 * start, and both of its ways to start one end in StartPrompt. Tests then act through clicks and
 * learn the results from files under backup_dir(), read by log() and runs(), and from /proc, read
 * by StartedPrograms. Windows and records appear in their own time, so dismiss_error_report and
 * wait_for_runs poll for them.
 */
#include "tests/e2e/backup_desk.h"

#include <signal.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "tests/e2e/expect/bmp_image.h"
#include "tests/e2e/harness/poll.h"
#include "tests/e2e/harness/sandbox.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// exec turns the shell into sleep under the same process id, so the id written to ran.txt is that
// of the process that stays alive.
constexpr const char* kRecorder =
    "#!/bin/sh\n"
    "echo \"$$ $0 $#\" >> /backup/ran.txt\n"
    "exec sleep 300\n";

// The caption of the platform's run-time error report.
constexpr const char* kErrorReportTitle = "Run-time error";
// The shadow of the box's one button: nothing else in the box has it.
constexpr std::uint32_t kMessageBoxButtonShadow = 0x808080;

// The smallest rectangle holding every pixel of `colour`, or nothing.
std::optional<Rect> BoundsOf(const Image& image, std::uint32_t colour) {
    // The bounds start inside out, so the first match sets all four, and a right still at -1 means
    // no match. A single pixel at (5, 7) gives {5, 7, 1, 1}.
    int left = image.width, top = image.height, right = -1, bottom = -1;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            if (image.at(x, y) != colour) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    if (right < 0) return std::nullopt;
    return Rect{left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

fs::path BackupExecutable() {
    return E2E_BACKUP;
}

BackupDesk::BackupDesk(XServerOptions options) : session(options) {
    // The session member is already built here, and backup_dir() needs its temp folder. Only the
    // log's folder is made, so log() returns nothing until a log file is written.
    fs::create_directories(backup_dir() / "program");
    fs::create_directories(backup_dir() / "log");
    WriteFile(program_path(), kRecorder);
    fs::permissions(program_path(), fs::perms::owner_all | fs::perms::group_read |
                                        fs::perms::group_exec | fs::perms::others_read |
                                        fs::perms::others_exec);
}

const Image& BackupLogo() {
    // Read on the first call and kept until the process ends, so the returned reference stays
    // valid.
    static const Image logo = ReadBmp(fs::path(E2E_ASSETS) / "logo.bmp");
    return logo;
}

const Image& BackupBanner() {
    static const Image banner = ReadBmp(fs::path(E2E_ASSETS) / "banner.bmp");
    return banner;
}

Running StartPrompt(DesktopSession& session, const fs::path& backup_dir,
                    const std::vector<std::string>& environment,
                    const std::vector<fs::path>& read_only, const fs::path& program) {
    SandboxOptions sandbox{.backup_dir = backup_dir, .read_only = read_only};
    // The program's own folder is bound too, so that a copy outside the build tree can run and
    // find the files beside it.
    sandbox.read_only.push_back(program.parent_path());
    std::vector<std::string> argv;
    // env sets the variables and then runs the program: A=1 gives /usr/bin/env A=1 PROGRAM.
    if (!environment.empty()) {
        argv.push_back("/usr/bin/env");
        argv.insert(argv.end(), environment.begin(), environment.end());
    }
    argv.push_back(program.string());
    return StartShowingInitialPicture(session, Sandboxed(sandbox, argv), BackupLogo());
}

Running BackupDesk::start_prompt_with_order(const PixelOrderList& order) {
    const fs::path copy =
        CopyProgram(BackupExecutable(), session.temp / "program", OrderText(order));
    return StartPrompt(session, backup_dir(), {}, {}, copy);
}

void ClickOn(DesktopSession& session, const Running& prompt, const Rect& inner) {
    // For kCommand1 the click lands 192 + 36 = 228 across and 136 + 16 = 152 down from the
    // window's corner.
    const Rect on_screen = Offset(inner, prompt.placed);
    session.input.click(on_screen.x + on_screen.width / 2, on_screen.y + on_screen.height / 2);
}

std::optional<Rect> BackupDesk::dismiss_error_report() {
    std::optional<Window> report;
    PollUntil(
        [&] {
            const auto named = session.windows.windows_named(kErrorReportTitle);
            if (!named.empty()) report = named.front();
            return report.has_value();
        },
        kAppearTimeout);
    if (!report) return std::nullopt;
    const Rect placed = session.windows.geometry(*report);
    // The box draws its button a moment after it is mapped.
    std::optional<Rect> button;
    session.screen.wait_until(
        placed,
        [&](const Image& shown) {
            button = BoundsOf(shown, kMessageBoxButtonShadow);
            return button.has_value();
        },
        kAppearTimeout);
    if (!button) return std::nullopt;
    // The button's bounds are relative to the captured report, so the report's place is added
    // before clicking.
    const Rect on_screen = Offset(*button, placed);
    session.input.click(on_screen.x + on_screen.width / 2, on_screen.y + on_screen.height / 2);
    return placed;
}

std::optional<std::string> BackupDesk::log() const {
    if (!fs::is_regular_file(log_path())) return std::nullopt;
    return ReadFile(log_path());
}

std::vector<RecordedRun> BackupDesk::runs() const {
    std::vector<RecordedRun> runs;
    // A missing ran.txt yields no lines, so before the first start the result is empty.
    std::ifstream in(backup_dir() / "ran.txt");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        RecordedRun run{};
        fields >> run.pid >> run.path >> run.argument_count;
        runs.push_back(run);
    }
    return runs;
}

std::vector<RecordedRun> BackupDesk::wait_for_runs(std::size_t count) const {
    std::vector<RecordedRun> recorded;
    PollUntil(
        [&] {
            recorded = runs();
            return recorded.size() >= count;
        },
        kExitTimeout);
    // After a timeout this is the last reading and may be short; it can also hold more than count,
    // so callers check the size.
    return recorded;
}

std::vector<pid_t> StartedPrograms(const Process& prompt) {
    std::vector<pid_t> started;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        // Processes are the all-digit names; skipping the rest also keeps stoi from throwing on
        // one such as "self".
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        const pid_t pid = std::stoi(name);
        if (pid != prompt.pid() && prompt.owns(pid) && Alive(pid)) started.push_back(pid);
    }
    return started;
}

bool Alive(pid_t pid) {
    // Signal 0 delivers nothing and only probes the process. A zombie still passes, hence the look
    // at the state letter in stat; if the process vanishes in between, the read fails and the
    // answer is false.
    if (kill(pid, 0) != 0) return false;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    return std::getline(stat, line) && line.find(") Z") == std::string::npos;
}

std::string Visible(const std::string& bytes) {
    std::string shown;
    // Unsigned, so that byte 0xE4 prints as E4 and not sign-extended as FFFFFFE4.
    for (const unsigned char c : bytes) {
        if (c == '\r')
            shown += "\\r";
        else if (c == '\n')
            shown += "\\n";
        else if (c < 0x20 || c >= 0x7F) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            shown += escaped;
        } else
            shown += static_cast<char>(c);
    }
    return shown;
}

}  // namespace e2e
