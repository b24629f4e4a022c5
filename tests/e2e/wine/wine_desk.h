// The Windows programs under Wine for the end-to-end tests: a prefix of the
// tests' own with the classic look (made once, then reused), the programs
// of the Windows build, and a Wine session per test on the test's private X
// server, ended with wineserver -k.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/dissolve_program.h"
#include "tests/e2e/harness/desktop_session.h"

namespace e2e {

// From the environment ctest gives: QUADREL_WINDOWS_BUILD, the Windows
// build's folder; QUADREL_WINE_E2E_PREFIX, the tests' prefix.
std::filesystem::path WindowsBuild();
std::filesystem::path WinePrefix();

// The major version of the Wine the tests run under (10 for "wine-10.0").
int WineMajorVersion();

// Which Wine session a desk runs its programs in: the tests' own on their
// prefix, or one of its own as another user's Windows session on the same
// machine: a prefix and wineserver of its own, whose desktop is this desk's
// X server alone, on the tests' prefix's drive C:, so that C:\backup is
// the same folder for both. (A Wine session spread over several X servers
// is nothing a Windows machine can be: under Wine 10 a window on a second
// server is unmapped when the foreground window ends.)
enum class WineSession { tests_prefix, own_prefix_on_the_same_drive_c };

class WineDesk {
public:
    explicit WineDesk(XServerOptions options = {},
                      WineSession kind = WineSession::tests_prefix);
    ~WineDesk();  // wineserver -k: every Wine process of the desk's prefix ends
    WineDesk(const WineDesk&) = delete;
    WineDesk& operator=(const WineDesk&) = delete;

    // The prefix's C:\backup, emptied for each test.
    std::filesystem::path backup_dir() const { return WinePrefix() / "drive_c" / "backup"; }
    std::filesystem::path log_path() const { return backup_dir() / "log" / "backup.log"; }
    // Puts the tests' stand-in backup program at C:\backup\program\backup.com,
    // and the log folder beside it; the program writes started.txt when run.
    void install_backup_program();
    bool backup_program_started() const;

    // A copy of `program` ("Backup" or "Confirm") in the test's folder with
    // `pixel_list` beside it (none: without one); the command line that
    // starts it under Wine with `lang` as LANG.
    std::vector<std::string> command(const std::string& program,
                                     const std::optional<std::string>& pixel_list,
                                     const std::string& lang = "C.UTF-8");
    // The command line that starts `executable` (a Linux path) under Wine.
    std::vector<std::string> wine_command(const std::filesystem::path& executable,
                                          const std::string& lang = "C.UTF-8") const;
    Running start(const std::string& program, const Image& initial,
                  const std::string& lang = "C.UTF-8");

    // The screen's dpi as Windows keeps it (HKCU\Control Panel\Desktop
    // LogPixels), for the programs started after; back to 96 at the end.
    void set_dpi(int dpi);

    // Waits for the run-time error's message box and presses its button with
    // Enter; false when none came.
    bool dismiss_error_box();

    DesktopSession session;

private:
    void end_session();  // every Wine process of the prefix ends, the server too

    std::filesystem::path prefix_;
    int dpi_ = 96;
};

}  // namespace e2e
