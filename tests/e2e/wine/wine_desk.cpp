#include <gtest/gtest.h>

// After GoogleTest, whose names Xlib's macros would hide.
#include <X11/keysym.h>

#include "tests/e2e/wine/wine_desk.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "tests/e2e/harness/poll.h"

namespace e2e {

namespace fs = std::filesystem;

namespace {

const fs::path kClassicDesktop = E2E_WINE_CLASSIC_DESKTOP;
const fs::path kWineFonts = "/usr/share/wine/fonts";
constexpr auto kWineTimeout = 120s;

fs::path FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0')
        throw std::runtime_error(std::string(name) +
                                 " is not set: run these tests through ctest "
                                 "in the Windows build");
    return value;
}

std::vector<std::string> WineEnvironment(const fs::path& prefix, const std::string& lang) {
    std::vector<std::string> settings{
        "WINEPREFIX=" + prefix.string(), "WINEARCH=win32", "WINEDEBUG=-all",
        // Else each X server Wine meets gets a D-Bus session that outlives it.
        "DBUS_SESSION_BUS_ADDRESS=disabled:", "LANG=" + lang,
        // No Mono or Gecko installer asking with a dialog.
        "WINEDLLOVERRIDES=mscoree=;mshtml="};
    // Wine takes its locale from the C library's: a locale compiled by the
    // test is found there.
    if (const char* compiled = std::getenv("LOCPATH"))
        settings.push_back(std::string("LOCPATH=") + compiled);
    return settings;
}

void RunToEnd(DesktopSession& session, std::vector<std::string> argv) {
    auto process = session.start(std::move(argv), WineEnvironment(WinePrefix(), "C.UTF-8"));
    const auto status = process->wait_for_exit(kWineTimeout);
    if (!status || status->code != 0)
        throw std::runtime_error("setting up the Wine prefix failed: " + process->stderr_text());
}

// The classic colours with themes off.
void MakePrefix(const fs::path& prefix) {
    fs::remove_all(prefix);
    DesktopSession session;  // the first Wine process of a server needs a display
    RunToEnd(session, {"/usr/bin/wine", "regedit", "/S", kClassicDesktop.string()});
    RunToEnd(session, {"/usr/bin/wineserver", "-w"});
    std::ofstream(prefix / ".quadrel-e2e-prefix-ready");
}

// The fonts a Windows machine has in its Fonts folder: Tahoma for the
// system's own texts, and "MS Sans Serif", the raster face the programs
// name (sserife.fon). Without them Wine draws both with Liberation Sans.
// Copied into a prefix made before too.
void InstallFonts(const fs::path& prefix) {
    for (const char* font : {"tahoma.ttf", "tahomabd.ttf", "sserife.fon"}) {
        const fs::path installed = prefix / "drive_c" / "windows" / "Fonts" / font;
        if (!fs::exists(installed)) fs::copy_file(kWineFonts / font, installed);
    }
}

void EnsurePrefix() {
    static const bool made = [] {
        if (!fs::exists(WinePrefix() / ".quadrel-e2e-prefix-ready")) MakePrefix(WinePrefix());
        InstallFonts(WinePrefix());
        return true;
    }();
    (void)made;
}

// A prefix in `folder` with the tests' prefix's registry and its drive C:
// (a link to it), for a Wine session of its own.
fs::path MakePrefixOnTheSameDriveC(const fs::path& folder) {
    const fs::path prefix = folder / "wine-prefix";
    fs::create_directories(prefix);
    // The registry, and the stamp that tells Wine the prefix is up to date.
    for (const char* file : {"system.reg", "user.reg", "userdef.reg", ".update-timestamp"})
        fs::copy_file(WinePrefix() / file, prefix / file);
    fs::create_directory_symlink(WinePrefix() / "drive_c", prefix / "drive_c");
    // Its drive letters, c: among them, are links relative to the prefix.
    fs::copy(WinePrefix() / "dosdevices", prefix / "dosdevices",
             fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    return prefix;
}

}  // namespace

fs::path WindowsBuild() {
    return FromEnvironment("QUADREL_WINDOWS_BUILD");
}

fs::path WinePrefix() {
    return FromEnvironment("QUADREL_WINE_E2E_PREFIX");
}

int WineMajorVersion() {
    static const int major = [] {
        int value = 0;
        if (FILE* out = popen("/usr/bin/wine --version 2>/dev/null", "r")) {  // "wine-10.0 (…)"
            if (std::fscanf(out, "wine-%d", &value) != 1) value = 0;
            pclose(out);
        }
        return value;
    }();
    return major;
}

WineDesk::WineDesk(XServerOptions options, WineSession kind) : session((EnsurePrefix(), options)) {
    if (kind == WineSession::tests_prefix) {
        prefix_ = WinePrefix();
        fs::remove_all(backup_dir());
    } else {
        prefix_ = MakePrefixOnTheSameDriveC(session.temp.path());
    }
}

WineDesk::~WineDesk() {
    end_session();
    // The prefix is shared: a test after this one must find 96 dpi again.
    if (dpi_ != 96) {
        try {
            set_dpi(96);
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
        }
    }
}

void WineDesk::end_session() {
    auto stop = session.start({"/usr/bin/wineserver", "-k"}, WineEnvironment(prefix_, "C.UTF-8"));
    stop->wait_for_exit(kWineTimeout);
    auto wait = session.start({"/usr/bin/wineserver", "-w"}, WineEnvironment(prefix_, "C.UTF-8"));
    wait->wait_for_exit(kWineTimeout);
}

void WineDesk::set_dpi(int dpi) {
    RunToEnd(session, {"/usr/bin/wine", "reg", "add", "HKCU\\Control Panel\\Desktop", "/v",
                       "LogPixels", "/t", "REG_DWORD", "/d", std::to_string(dpi), "/f"});
    // As on Windows, a new dpi holds from the next sign-in: Wine's desktop
    // process, started by reg at the old dpi, keeps the monitor at it, and a
    // program started beside it is stretched from its dpi to the monitor's.
    RunToEnd(session, {"/usr/bin/wineserver", "-w"});
    dpi_ = dpi;
}

void WineDesk::install_backup_program() {
    const fs::path program = backup_dir() / "program";
    fs::create_directories(program);
    fs::create_directories(backup_dir() / "log");
    fs::copy_file(WindowsBuild() / "tests" / "system" / "win32" / "system_probe.exe",
                  program / "backup.com");
    std::ofstream(program / "go.txt");  // the probe records its start at once
}

bool WineDesk::backup_program_started() const {
    return PollUntil([&] { return fs::exists(backup_dir() / "program" / "started.txt"); }, 20s);
}

std::vector<std::string> WineDesk::command(const std::string& program,
                                           const std::optional<std::string>& pixel_list,
                                           const std::string& lang) {
    const fs::path built =
        WindowsBuild() / (program == "Backup" ? "backup" : "confirm") / (program + ".exe");
    return wine_command(CopyProgram(built, session.temp / "program", pixel_list), lang);
}

std::vector<std::string> WineDesk::wine_command(const fs::path& executable,
                                                const std::string& lang) const {
    std::vector<std::string> argv{"/usr/bin/env"};
    for (const std::string& setting : WineEnvironment(prefix_, lang)) argv.push_back(setting);
    argv.push_back("/usr/bin/wine");
    argv.push_back(executable.string());
    return argv;
}

Running WineDesk::start(const std::string& program, const Image& initial, const std::string& lang) {
    const PixelOrderList shipped = ReadPixelOrder(fs::path(E2E_ASSETS) / "PixelLst.TXT");
    return StartShowingInitialPicture(session, command(program, OrderText(shipped), lang), initial);
}

bool WineDesk::dismiss_error_box() {
    const bool shown =
        PollUntil([&] { return !session.windows.windows_named("Run-time error").empty(); }, 20s);
    if (!shown) return false;
    const Window box = session.windows.windows_named("Run-time error").front();
    const Rect placed = session.windows.geometry(box);
    // Its one button has the focus: a click on the box's window gives it the keyboard.
    session.input.click(placed.x + placed.width / 2, placed.y + 4);
    session.input.press_key(XK_Return);
    return true;
}

}  // namespace e2e
