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
    for (auto [expected, kept] :
         {std::pair{&start, &captures.start}, std::pair{&dissolved, &captures.dissolved}}) {
        const auto shown = session.screen.wait_until(
            window, [&](const Image& whole) { return Crop(whole, picture) == *expected; }, kShown);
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
void ExpectSameWindow(const Image& actual, const Image& expected, const std::string& name) {
    const Difference difference = Compare(actual, expected);
    if (difference.pixels == 0) return;
    const fs::path folder = fs::current_path() / "wine-vs-desktop";
    fs::create_directories(folder);
    WritePpm(actual, folder / (name + "-actual.ppm"));
    WritePpm(expected, folder / (name + "-expected.ppm"));
    ADD_FAILURE() << name << ": " << Describe(difference) << "; both windows saved in "
                  << folder.string() << " as " << name << "-actual.ppm and -expected.ppm";
}

struct Program {
    const char* name;
    const char* desktop_executable;
    const char* target_picture;
};

const Program kPrograms[] = {{"Backup", E2E_DESKTOP_BACKUP, "banner.bmp"},
                             {"Confirm", E2E_DESKTOP_CONFIRM, "complete.bmp"}};

// The start and the dissolve's end, scaled as the window at `dpi` shows them.
struct ExpectedPictures {
    ExpectedPictures(const Program& program, int dpi)
        : order(ReadPixelOrder(kAssets / "PixelLst.TXT")),
          factor(ScaleFor(dpi)),
          steps(ReadBmp(kAssets / "logo.bmp"), ReadBmp(kAssets / program.target_picture), order),
          start(Scaled(steps[0], factor)),
          dissolved(Scaled(steps[kLastStep], factor)) {}
    static int ScaleFor(int dpi) { return dpi < 144 ? 1 : (dpi + 48) / 96; }

    PixelOrderList order;
    int factor;
    ExpectedSteps steps;
    Image start;
    Image dissolved;
};

Captures OnWine(const Program& program, int dpi) {
    const ExpectedPictures expected(program, dpi);
    WineDesk desk(ScreenFor(expected.factor));
    desk.set_dpi(dpi);
    auto process = desk.session.start(desk.command(program.name, OrderText(expected.order)));
    return CaptureWindow(desk.session, *process, expected.factor, expected.start,
                         expected.dissolved);
}

Captures OnDesktop(const Program& program, int dpi) {
    const ExpectedPictures expected(program, dpi);
    DesktopSession desktop(ScreenFor(expected.factor));
    SetXftDpi(desktop, dpi);
    auto process = desktop.start({CopyProgram(program.desktop_executable, desktop.temp / "program",
                                              OrderText(expected.order))
                                      .string()});
    return CaptureWindow(desktop, *process, expected.factor, expected.start, expected.dissolved);
}

std::string Name(const Program& program, int dpi) {
    return std::string(program.name) + "-" + std::to_string(dpi) + "dpi";
}

// One program after the other, each start caught before its timer runs.
class WineMatchesDesktop : public testing::TestWithParam<int> {};

TEST_P(WineMatchesDesktop, BothProgramsWindowsAtTheStartAndDissolved) {
    const int dpi = GetParam();
    for (const Program& program : kPrograms) {
        SCOPED_TRACE(program.name);
        const Captures wine = OnWine(program, dpi);
        ASSERT_EQ(wine.failure, "") << "under Wine";
        const Captures desktop = OnDesktop(program, dpi);
        ASSERT_EQ(desktop.failure, "") << "on the desktop";
        ExpectSameWindow(wine.start, desktop.start, Name(program, dpi) + "-start");
        ExpectSameWindow(wine.dissolved, desktop.dissolved, Name(program, dpi) + "-dissolved");
    }
}

INSTANTIATE_TEST_SUITE_P(Dpi, WineMatchesDesktop, testing::Values(96, 192),
                         [](const auto& p) { return std::to_string(p.param) + "dpi"; });

// At a high dpi the Windows build's window is its 96-dpi window with every
// pixel a square of the screen's whole factor: layout, captions, edges and
// pictures alike, nothing cut and nothing blurred.
class WineScalesWhole : public testing::TestWithParam<int> {};

TEST_P(WineScalesWhole, BothProgramsWindowsAreTheir96DpiWindowsScaled) {
    const int dpi = GetParam();
    const int factor = ExpectedPictures::ScaleFor(dpi);
    for (const Program& program : kPrograms) {
        SCOPED_TRACE(program.name);
        const Captures designed = OnWine(program, 96);
        ASSERT_EQ(designed.failure, "") << "at 96 dpi";
        const Captures scaled = OnWine(program, dpi);
        ASSERT_EQ(scaled.failure, "") << "at " << dpi << " dpi";
        ExpectSameWindow(scaled.start, Scaled(designed.start, factor),
                         Name(program, dpi) + "-start-vs-96dpi");
        ExpectSameWindow(scaled.dissolved, Scaled(designed.dissolved, factor),
                         Name(program, dpi) + "-dissolved-vs-96dpi");
    }
}

INSTANTIATE_TEST_SUITE_P(Dpi, WineScalesWhole, testing::Values(144, 192),
                         [](const auto& p) { return std::to_string(p.param) + "dpi"; });

}  // namespace
}  // namespace e2e
