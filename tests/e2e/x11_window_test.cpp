// What the X11 display does beyond what the programs' own tests check: the
// hints that keep a window manager from moving the window, the icon, the
// plain path without shared memory, a screen of another depth, and the error
// box drawn by the toolkit.
#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <signal.h>

#include <algorithm>
#include <fstream>

#include "tests/e2e/dissolve_program.h"
#include "tests/e2e/expect/bmp_image.h"
#include "tests/e2e/harness/desktop_session.h"
#include "tests/e2e/harness/poll.h"
#include "tests/e2e/harness/sandbox.h"

namespace e2e {
namespace {

const std::filesystem::path kConfirm = E2E_CONFIRM;
const std::filesystem::path kAssets = E2E_ASSETS;
constexpr auto kAppear = 10s;
constexpr const char* kErrorBoxTitle = "Run-time error";

const Image& Logo() {
    static const Image logo = ReadBmp(kAssets / "logo.bmp");
    return logo;
}

TEST(X11Window, AWindowManagerCannotMoveItNotEvenWithAltDrag) {
    DesktopSession session({.window_manager = true});
    const Running run = StartShowingInitialPicture(session, {kConfirm.string()}, Logo());
    ASSERT_NE(run.window, None);
    // Motif hints: flags for functions and decorations, and none of either.
    const auto motif = session.windows.cardinals(run.window, "_MOTIF_WM_HINTS");
    ASSERT_GE(motif.size(), 3u);
    EXPECT_EQ(motif[0] & 3, 3u);
    EXPECT_EQ(motif[1], 0u) << "the window manager may move, resize or minimise it";
    EXPECT_EQ(motif[2], 0u);
    const int x = run.placed.x + 40;
    const int y = run.placed.y + 150;  // on the form, beside the button
    session.input.move(x, y);
    session.input.key(XK_Alt_L, true);
    session.input.button(1, true);
    for (int step = 1; step <= 10; ++step) session.input.move(x + 12 * step, y + 9 * step);
    session.input.button(1, false);
    session.input.key(XK_Alt_L, false);
    // Give a move, were it made, its time to show.
    EXPECT_FALSE(PollUntil([&] { return session.windows.geometry(run.window) != kWindowRect; }, 1s))
        << "moved to " << session.windows.geometry(run.window).x << ","
        << session.windows.geometry(run.window).y;
}

TEST(X11Window, TellsTheWindowManagerItsIcon) {
    DesktopSession session;
    const Running run = StartShowingInitialPicture(session, {kConfirm.string()}, Logo());
    ASSERT_NE(run.window, None);
    const auto icon = session.windows.cardinals(run.window, "_NET_WM_ICON");
    ASSERT_EQ(icon.size(), 2u + 32 * 32);
    EXPECT_EQ(icon[0], 32u);
    EXPECT_EQ(icon[1], 32u);
    EXPECT_EQ((icon[2] & 0xFFFFFFFFu) >> 24, 0xFFu)
        << "opaque";  // Xlib widens 32-bit values signed
}

TEST(X11Window, WithoutSharedMemoryTheLogoAndEveryStepStillReachTheScreen) {
    DesktopSession session({.server_arguments = {"-extension", "MIT-SHM"}});
    const Running run = StartShowingInitialPicture(session, {kConfirm.string()}, Logo());
    ASSERT_NE(run.window, None);
    const ExpectedSteps steps(Logo(), ReadBmp(kAssets / "complete.bmp"),
                              ReadPixelOrder(kConfirm.parent_path() / "PixelLst.TXT"));
    ExpectPicture(session, run, steps[kLastStep], "the completion picture");
}

// `image` as a screen of so many bits of red, green and blue shows it: each
// channel cut to its bits, read back scaled to 8.
Image AtBits(Image image, int red_bits, int green_bits, int blue_bits) {
    auto cut = [](std::uint32_t channel, int bits) {
        const std::uint32_t top = (1u << bits) - 1;
        return (channel >> (8 - bits)) * 255 / top;
    };
    for (std::uint32_t& p : image.pixels)
        p = cut(p >> 16 & 0xFF, red_bits) << 16 | cut(p >> 8 & 0xFF, green_bits) << 8 |
            cut(p & 0xFF, blue_bits);
    return image;
}

Image AtSixteenBits(const Image& image) {
    return AtBits(image, 5, 6, 5);
}

// A visual of another layout than the toolkit's 32-bit XRGB: the window
// draws into a canvas of its own, converted as it is put.
TEST(X11Window, OnASixteenBitScreenTheLogoAndEveryStepShowAtItsPrecision) {
    DesktopSession session({.server_arguments = {"-screen", "0", "1024x768x16"}});
    const Running run =
        StartShowingInitialPicture(session, {kConfirm.string()}, AtSixteenBits(Logo()));
    ASSERT_NE(run.window, None);
    const ExpectedSteps steps(Logo(), ReadBmp(kAssets / "complete.bmp"),
                              ReadPixelOrder(kConfirm.parent_path() / "PixelLst.TXT"));
    ExpectPicture(session, run, AtSixteenBits(steps[kLastStep]), "the completion picture");
}

// The shortest horizontal run of black pixels in `image`, and how many black
// pixels it has.
std::pair<int, int> ShortestInkRun(const Image& image) {
    int shortest = image.width;
    int ink = 0;
    for (int y = 0; y < image.height; ++y) {
        int run = 0;
        for (int x = 0; x <= image.width; ++x) {
            if (x < image.width && image.at(x, y) == 0x000000) {
                ++run;
                ++ink;
            } else if (run > 0) {
                shortest = std::min(shortest, run);
                run = 0;
            }
        }
    }
    return {shortest, ink};
}

// The first TrueColor visual of the screen.
const Visual* TrueColorVisual(Display* display) {
    XVisualInfo wanted{};
    wanted.screen = DefaultScreen(display);
    wanted.c_class = TrueColor;
    int count = 0;
    XVisualInfo* found =
        XGetVisualInfo(display, VisualScreenMask | VisualClassMask, &wanted, &count);
    const Visual* visual = count > 0 ? found[0].visual : nullptr;
    if (found) XFree(found);
    return visual;
}

// An 8-bit palette screen that also offers an 8-bit TrueColor visual (3, 3
// and 2 bits): the window is drawn in that one, with a colormap of its own,
// so that its pictures, caption and button show.
TEST(X11Window, OnAnEightBitPaletteScreenItDrawsInATrueColorVisualOfItsOwn) {
    DesktopSession session({.server_arguments = {"-screen", "0", "1024x768x8"}});
    const Visual* visual = TrueColorVisual(session.server.display());
    ASSERT_NE(visual, nullptr) << "Xvfb offers no TrueColor visual at 8 bits";
    session.screen.decode_as(visual);
    const Running run =
        StartShowingInitialPicture(session, {kConfirm.string()}, AtBits(Logo(), 3, 3, 2));
    ASSERT_NE(run.window, None);
    const ExpectedSteps steps(Logo(), ReadBmp(kAssets / "complete.bmp"),
                              ReadPixelOrder(kConfirm.parent_path() / "PixelLst.TXT"));
    ExpectPicture(session, run, AtBits(steps[kLastStep], 3, 3, 2), "the completion picture");
    // The button face and its black caption, which a palette visual left all 0.
    const Image thanks = session.screen.capture({run.placed.x + 136, run.placed.y + 136, 97, 33});
    EXPECT_EQ(thanks.at(5, 16), AtBits(Image(1, 1, 0xC0C0C0), 3, 3, 2).pixels[0]);
    EXPECT_GT(ShortestInkRun(thanks).second, 100) << "no caption";
}

TEST(X11Window, BoldCaptionsHaveStemsTwoPixelsWide) {
    DesktopSession session;
    const Running run = StartShowingInitialPicture(session, {kConfirm.string()}, Logo());
    ASSERT_NE(run.window, None);
    // Inside "Thanks" (136, 136, 97 x 33), within its edge and focus rectangle.
    const Rect caption{run.placed.x + 136 + 6, run.placed.y + 136 + 6, 97 - 12, 33 - 12};
    const auto [shortest, ink] = ShortestInkRun(session.screen.capture(caption));
    EXPECT_GT(ink, 130) << "\"Thanks\" in bold has 152 ink pixels, 86 without the overstrike";
    EXPECT_GE(shortest, 2) << "a stroke one pixel wide";
}

// The X resources programs read, as xrdb sets them.
void SetResources(DesktopSession& session, const std::string& resources) {
    XChangeProperty(session.server.display(), DefaultRootWindow(session.server.display()),
                    XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(resources.data()),
                    static_cast<int>(resources.size()));
    XSync(session.server.display(), False);
}

TEST(X11Window, At192DotsPerInchTheWholeWindowIsDoubledAndThePicturePixelForPixel) {
    // A screen big enough for the doubled window at its doubled place.
    DesktopSession session({.server_arguments = {"-screen", "0", "1600x1200x24"}});
    SetResources(session, "Xft.dpi:\t192\n");
    auto process = session.start({kConfirm.string()});
    const Rect doubled{187 * 2, 275 * 2, 368 * 2, 172 * 2};
    const Rect inner{doubled.x + 18 * 2, doubled.y + 10 * 2, 333 * 2, 117 * 2};
    Image logo(inner.width, inner.height);
    for (int y = 0; y < logo.height; ++y)
        for (int x = 0; x < logo.width; ++x) logo.at(x, y) = Logo().at(x / 2, y / 2);
    const auto shown = session.screen.wait_until(
        inner, [&](const Image& image) { return image == logo; }, kAppear);
    EXPECT_TRUE(shown.satisfied) << DescribeDifference(shown.last, logo)
                                 << "; stderr: " << process->stderr_text();
    const auto windows = session.windows.client_windows();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(session.windows.geometry(windows.front()), doubled);
}

// Whatever the dots per inch say, the window is scaled only as far as it fits
// the screen, and lies where it can be answered: at its fixed place where
// that is on the screen, else moved in just enough.
TEST(X11Window, EveryDotsPerInchAndScreenGiveAWindowOnTheScreenThatCanBeAnswered) {
    const struct {
        const char* screen;
        const char* resources;
        Rect placed;
    } cases[] = {
        {"1366x768x24", "Xft.dpi:\t144\n", {374, 768 - 344, 736, 344}},
        {"1600x1200x24", "Xft.dpi:\t500\n", {1600 - 1472, 1200 - 688, 1472, 688}},
        {"800x600x24", "Xft.dpi:\t1e9\n", {800 - 736, 600 - 344, 736, 344}},
        {"1024x768x24", "*dpi:\t2e7\n", {1024 - 736, 768 - 344, 736, 344}},
        {"1024x768x24", "Xft.dpi:\t3e6\n", {1024 - 736, 768 - 344, 736, 344}},
        {"200x200x24", "Xft.dpi:\t96\n", {0, 200 - 172, 368, 172}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " " + c.resources);
        DesktopSession session({.server_arguments = {"-screen", "0", c.screen}});
        SetResources(session, c.resources);
        auto process = session.start({kConfirm.string()});
        std::vector<Window> windows;
        PollUntil(
            [&] {
                windows = session.windows.client_windows();
                return !windows.empty() || !process->running();
            },
            kAppear);
        ASSERT_EQ(windows.size(), 1u) << process->stderr_text();
        EXPECT_EQ(session.windows.geometry(windows.front()), c.placed);
        // "Thanks" is reached from the keyboard and ends the program.
        ASSERT_TRUE(PollUntil(
            [&] {
                Window focus = None;
                int revert = 0;
                XGetInputFocus(session.server.display(), &focus, &revert);
                return focus == windows.front();
            },
            kAppear))
            << "the window never got the keyboard focus";
        session.input.press_key(XK_Tab);
        session.input.press_key(XK_space);
        const auto status = process->wait_for_exit(kAppear);
        ASSERT_TRUE(status) << "still running after Tab and Space";
        EXPECT_EQ(status->code, 0) << Describe(*status) << process->stderr_text();
    }
}

// Starts Confirm without its pixel list, from `folder`, and waits for its
// error box.
struct BrokenStart {
    std::unique_ptr<Process> process;
    std::optional<Window> box;
};

BrokenStart StartWithoutList(DesktopSession& session, const std::filesystem::path& folder) {
    BrokenStart start;
    start.process = session.start({CopyProgram(kConfirm, folder, std::nullopt).string()});
    PollUntil(
        [&] {
            const auto named = session.windows.windows_named(kErrorBoxTitle);
            if (!named.empty()) start.box = named.front();
            return start.box.has_value() || !start.process->running();
        },
        kAppear);
    return start;
}

class X11ErrorBox : public testing::TestWithParam<bool> {};

TEST_P(X11ErrorBox, TakesTheKeyboardFocusAndEscapeAnswersIt) {
    DesktopSession session({.window_manager = GetParam()});
    BrokenStart start = StartWithoutList(session, session.temp / "program");
    ASSERT_TRUE(start.box) << "no error box; stderr: " << start.process->stderr_text();
    EXPECT_TRUE(PollUntil(
        [&] {
            Window focus = None;
            int revert = 0;
            XGetInputFocus(session.server.display(), &focus, &revert);
            return focus == *start.box;
        },
        kAppear))
        << "the box never got the keyboard focus";
    session.input.press_key(XK_Escape);
    const auto status = start.process->wait_for_exit(kAppear);
    ASSERT_TRUE(status) << "still running after Escape on the box";
    EXPECT_EQ(status->code, 1) << Describe(*status);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutManager, X11ErrorBox, testing::Values(false, true),
                         [](const auto& p) { return p.param ? "openbox" : "bare"; });

TEST(X11ErrorBoxAlone, GoesWithTheProgramWhenItIsKilled) {
    DesktopSession session;
    BrokenStart start = StartWithoutList(session, session.temp / "program");
    ASSERT_TRUE(start.box) << "no error box; stderr: " << start.process->stderr_text();
    kill(start.process->pid(), SIGKILL);
    EXPECT_TRUE(
        PollUntil([&] { return session.windows.windows_named(kErrorBoxTitle).empty(); }, kAppear))
        << "the box outlived its program";
}

TEST(X11ErrorBoxAlone, ALongPathIsWrappedInABoxWithinTheScreenAndWholeOnStandardError) {
    DesktopSession session;
    std::filesystem::path folder = session.temp.path();
    for (int i = 0; i < 24; ++i) folder /= "a-folder-of-the-path-" + std::to_string(i);
    ASSERT_GT(folder.string().size(), 500u);
    BrokenStart start = StartWithoutList(session, folder);
    ASSERT_TRUE(start.box) << "no error box; stderr: " << start.process->stderr_text();
    const Rect placed = session.windows.geometry(*start.box);
    EXPECT_GE(placed.x, 0);
    EXPECT_GE(placed.y, 0);
    EXPECT_LE(placed.x + placed.width, 1024);
    EXPECT_LE(placed.y + placed.height, 768);
    EXPECT_GT(placed.height, 3 * 13) << "the text is not wrapped to several lines";
    EXPECT_NE(start.process->stderr_text().find(folder.string() + "/PixelLst.TXT"),
              std::string::npos)
        << start.process->stderr_text();
    session.input.press_key(XK_Return);
    EXPECT_TRUE(start.process->wait_for_exit(kAppear));
}

// No caption face at all: the designed face hidden from the program and a
// fontconfig configuration that names no fonts. The report still shows.
TEST(X11ErrorBoxAlone, WithNoUsableFontShowsItsTextAndEndsWithStatus1) {
    DesktopSession session;
    const std::filesystem::path config = session.temp / "no-fonts.conf";
    std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
    const std::filesystem::path program =
        CopyProgram(kConfirm, session.temp / "program",
                    OrderText(ReadPixelOrder(kConfirm.parent_path() / "PixelLst.TXT")));
    std::filesystem::create_directories(session.temp / "backup");
    auto process = session.start(Sandboxed({.backup_dir = session.temp / "backup",
                                            .read_only = {session.temp.path()},
                                            .hidden = {"/usr/share/wine"}},
                                           {program.string()}),
                                 {"FONTCONFIG_FILE=" + config.string()});
    std::optional<Window> box;
    PollUntil(
        [&] {
            const auto named = session.windows.windows_named(kErrorBoxTitle);
            if (!named.empty()) box = named.front();
            return box.has_value() || !process->running();
        },
        kAppear);
    ASSERT_TRUE(box) << "no error box; stderr: " << process->stderr_text();
    EXPECT_NE(process->stderr_text().find("not installed, nor any stand-in"), std::string::npos)
        << process->stderr_text();
    // The text beside the stop sign, above the OK button: black ink.
    const Rect placed = session.windows.geometry(*box);
    const Rect text{placed.x + 56, placed.y + 8, placed.width - 64, placed.height - 8 - 50};
    const auto shown = session.screen.wait_until(
        text,
        [](const Image& image) {
            return std::count(image.pixels.begin(), image.pixels.end(), 0x000000u) > 200;
        },
        kAppear);
    EXPECT_TRUE(shown.satisfied) << "the box shows no text";
    session.input.press_key(XK_Return);
    const auto status = process->wait_for_exit(kAppear);
    ASSERT_TRUE(status) << "still running after Return on the box";
    EXPECT_EQ(status->code, 1) << Describe(*status);
}

}  // namespace
}  // namespace e2e
