// The NSIS installer under Wine: a silent install into Program Files with
// Start-menu shortcuts, the installed Confirm.exe answered, and a silent
// uninstall that leaves nothing behind.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/e2e/expect/bmp_image.h"
#include "tests/e2e/harness/poll.h"
#include "tests/e2e/wine/wine_desk.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// "Thanks": 2040, 2040, 1455 x 495 twips.
constexpr int kThanksX = 136 + 97 / 2;
constexpr int kThanksY = 136 + 33 / 2;

// The Start-menu shortcuts of the package, wherever the prefix keeps them.
std::vector<fs::path> Shortcuts() {
    std::vector<fs::path> found;
    const fs::path drive = WinePrefix() / "drive_c";
    for (const auto& entry :
         fs::recursive_directory_iterator(drive, fs::directory_options::skip_permission_denied)) {
        const std::string name = entry.path().filename().string();
        if ((name == "Backup.lnk" || name == "Confirm.lnk") &&
            entry.path().parent_path().filename() == "Quadrel Backup")
            found.push_back(entry.path());
    }
    return found;
}

int RunToEnd(WineDesk& desk, const std::vector<std::string>& argv) {
    auto process = desk.session.start(argv);
    const auto status = process->wait_for_exit(60s);
    return status ? status->code : -1;
}

TEST(WineInstaller, InstallsSilentlyRunsConfirmAndUninstallsLeavingNothing) {
    const char* installer = std::getenv("QUADREL_WINDOWS_INSTALLER");
    ASSERT_TRUE(installer != nullptr && fs::exists(installer))
        << "no installer: QUADREL_WINDOWS_INSTALLER names what cpack builds";
    WineDesk desk;
    const fs::path folder = WinePrefix() / "drive_c" / "Program Files" / "Quadrel Backup";
    fs::remove_all(folder);

    std::vector<std::string> install = desk.wine_command(installer);
    install.push_back("/S");
    ASSERT_EQ(RunToEnd(desk, install), 0);
    for (const char* file : {"Backup.exe", "Confirm.exe", "PixelLst.TXT", "README.txt"})
        EXPECT_TRUE(fs::exists(folder / file)) << file;
    EXPECT_EQ(Shortcuts().size(), 2u);

    const Running run =
        StartShowingInitialPicture(desk.session, desk.wine_command(folder / "Confirm.exe"),
                                   ReadBmp(fs::path(E2E_ASSETS) / "logo.bmp"));
    ASSERT_NE(run.window, None);
    desk.session.input.click(run.placed.x + kThanksX, run.placed.y + kThanksY);
    const auto status = run.process->wait_for_exit(20s);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(status->code, 0);

    std::vector<std::string> uninstall = desk.wine_command(folder / "Uninstall.exe");
    uninstall.push_back("/S");
    ASSERT_EQ(RunToEnd(desk, uninstall), 0);
    // The uninstaller runs on from a copy of itself after the first ends.
    EXPECT_TRUE(PollUntil([&] { return !fs::exists(folder) && Shortcuts().empty(); }, 30s))
        << "left behind: the folder " << (fs::exists(folder) ? "exists" : "is gone") << ", "
        << Shortcuts().size() << " shortcuts";
}

}  // namespace
}  // namespace e2e
