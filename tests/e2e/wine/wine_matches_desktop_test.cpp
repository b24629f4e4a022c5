// The two builds side by side: Backup.exe and Confirm.exe under Wine, and
// the desktop Backup and Confirm, each on a private Xvfb. Their whole
// windows must be the same pixel for pixel at the start and once
// dissolved, at 96 dpi and at 192 dpi, where both scale the window whole.
// A difference is told by its count and bounding box, and both captures
// are saved beside the test as PPM files.
#include <gtest/gtest.h>

// After GoogleTest, whose names Xlib's macros would hide.
#include <X11/Xatom.h>

#include "tests/e2e/dissolve_program.h"
#include "tests/e2e/expect/bmp_image.h"
#include "tests/e2e/wine/wine_desk.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = E2E_ASSETS;
constexpr std::chrono::seconds kShown{20};

struct Program {
    const char* name;
    const char* desktop_executable;
    const char* target_picture;
};

const Program kPrograms[] = {{"Backup", E2E_DESKTOP_BACKUP, "banner.bmp"},
                             {"Confirm", E2E_DESKTOP_CONFIRM, "complete.bmp"}};

Rect ScaledRect(const Rect& rect, int factor) {
    return {rect.x * factor, rect.y * factor, rect.width * factor, rect.height * factor};
}

// A screen that holds the window scaled at its scaled place.
XServerOptions ScreenFor(int factor) {
    if (factor == 1) return {};
    return {.server_arguments = {"-screen", "0", "1600x1200x24"}};
}

void SetXftDpi(DesktopSession& session, int dpi) {
    const std::string resources = "Xft.dpi:\t" + std::to_string(dpi) + "\n";
    XChangeProperty(session.server.display(), DefaultRootWindow(session.server.display()),
                    XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(resources.data()),
                    static_cast<int>(resources.size()));
    XSync(session.server.display(), False);
}

// One program's window on one session: captured whole when its picture
// area first shows the start, and when it shows the dissolve's end.
struct Captures {
    Image start;
    Image dissolved;
    std::string failure;  // empty when both were seen
};

Captures CaptureWindow(DesktopSession& session, const Process& process, int factor,
                       const Image& start, const Image& dissolved) {
    const Rect window = ScaledRect(kWindowRect, factor);
    const Rect picture = ScaledRect(kPictureInner, factor);
    Captures captures;
    for (auto [expected, kept] : {std::pair{&start, &captures.start},
                                  std::pair{&dissolved, &captures.dissolved}}) {
        const auto shown = session.screen.wait_until(
            window, [&](const Image& whole) { return Crop(whole, picture) == *expected; },
            kShown);
        *kept = shown.last;
        if (!shown.satisfied) {
            captures.failure = "the picture area never showed " +
                               std::string(expected == &start ? "the start" : "the end") + ": " +
                               DescribeDifference(Crop(shown.last, picture), *expected) +
                               "; stderr: " + process.stderr_text();
            return captures;
        }
    }
    return captures;
}

// Adds a failure naming where the two windows differ, and saves both.
void ExpectSameWindow(const Image& wine, const Image& desktop, const std::string& name) {
    const Difference difference = Compare(wine, desktop);
    if (difference.pixels == 0) return;
    const fs::path folder = fs::current_path() / "wine-vs-desktop";
    fs::create_directories(folder);
    WritePpm(wine, folder / (name + "-wine.ppm"));
    WritePpm(desktop, folder / (name + "-desktop.ppm"));
    ADD_FAILURE() << name << ": " << Describe(difference) << "; both windows saved in "
                  << folder.string() << " as " << name << "-wine.ppm and -desktop.ppm";
}

class WineMatchesDesktop : public testing::TestWithParam<int> {};

TEST_P(WineMatchesDesktop, BothProgramsWindowsAtTheStartAndDissolved) {
    const int dpi = GetParam();
    const int factor = dpi / 96;
    const PixelOrderList order = ReadPixelOrder(kAssets / "PixelLst.TXT");
    const Image logo = ReadBmp(kAssets / "logo.bmp");
    for (const Program& program : kPrograms) {
        SCOPED_TRACE(program.name);
        const ExpectedSteps steps(logo, ReadBmp(kAssets / program.target_picture), order);
        const Image start = Scaled(steps[0], factor);
        const Image dissolved = Scaled(steps[kLastStep], factor);

        // One after the other: each start is caught before its timer runs.
        WineDesk desk(ScreenFor(factor));
        desk.set_dpi(dpi);
        auto wine = desk.session.start(desk.command(program.name, OrderText(order)));
        const Captures on_wine = CaptureWindow(desk.session, *wine, factor, start, dissolved);
        ASSERT_EQ(on_wine.failure, "") << "under Wine";
        DesktopSession desktop(ScreenFor(factor));
        SetXftDpi(desktop, dpi);
        auto x11 = desktop.start({CopyProgram(program.desktop_executable,
                                              desktop.temp / "program", OrderText(order))
                                      .string()});
        const Captures on_x11 = CaptureWindow(desktop, *x11, factor, start, dissolved);
        ASSERT_EQ(on_x11.failure, "") << "on the desktop";
        const std::string name = std::string(program.name) + "-" + std::to_string(dpi) + "dpi";
        ExpectSameWindow(on_wine.start, on_x11.start, name + "-start");
        ExpectSameWindow(on_wine.dissolved, on_x11.dissolved, name + "-dissolved");
    }
}

INSTANTIATE_TEST_SUITE_P(Dpi, WineMatchesDesktop, testing::Values(96, 192),
                         [](const auto& p) { return std::to_string(p.param) + "dpi"; });

}  // namespace
}  // namespace e2e
