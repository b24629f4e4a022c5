// The NSIS installer under Wine: a silent install into Program Files with
// Start-menu shortcuts, its README in CR LF, the installed Confirm.exe
// answered, and a silent uninstall that leaves no file and no key behind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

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
// Wine's programs and the uninstaller's copy may still be making and
// removing files meanwhile: a walk that loses a folder or file under it
// starts again.
std::vector<fs::path> Shortcuts() {
    const fs::path drive = WinePrefix() / "drive_c";
    constexpr int kWalks = 10;
    std::error_code error;
    for (int walk = 0; walk < kWalks; ++walk) {
        std::vector<fs::path> found;
        fs::recursive_directory_iterator entry(drive, fs::directory_options::skip_permission_denied,
                                               error);
        for (; !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
            const std::string name = entry->path().filename().string();
            if ((name == "Backup.lnk" || name == "Confirm.lnk") &&
                entry->path().parent_path().filename() == "Quadrel Backup")
                found.push_back(entry->path());
        }
        if (!error) return found;
    }
    throw fs::filesystem_error("the prefix's files kept changing while they were listed", drive,
                               error);
}

int RunToEnd(WineDesk& desk, const std::vector<std::string>& argv) {
    auto process = desk.session.start(argv);
    const auto status = process->wait_for_exit(60s);
    return status ? status->code : -1;
}

// The keys the installer makes: its own under the vendor's, and the entry
// in the list of installed programs.
const char* const kVendorKey = "HKLM\\Software\\Quadrel";
const char* const kKeys[] = {
    "HKLM\\Software\\Quadrel\\Quadrel Backup",
    "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quadrel Backup"};

bool KeyExists(WineDesk& desk, const std::string& key) {
    std::vector<std::string> query = desk.wine_command("C:\\windows\\system32\\reg.exe");
    query.insert(query.end(), {"query", key});
    return RunToEnd(desk, query) == 0;
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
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
    for (const char* key : kKeys) EXPECT_TRUE(KeyExists(desk, key)) << key;
    const std::string readme = ReadAll(folder / "README.txt");
    for (std::size_t at = readme.find('\n'); at != std::string::npos;
         at = readme.find('\n', at + 1))
        ASSERT_TRUE(at > 0 && readme[at - 1] == '\r')
            << "README.txt: a line feed without CR at " << at;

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
    for (const char* key : kKeys) EXPECT_FALSE(KeyExists(desk, key)) << key;
    EXPECT_FALSE(KeyExists(desk, kVendorKey)) << "the vendor's key is left, empty";
}

}  // namespace
}  // namespace e2e
