// The harness tested on stand-ins: its own probe window and xmessage.
#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>

#include <string>

#include "tests/e2e/harness/desktop_session.h"
#include "tests/e2e/harness/poll.h"
#include "tests/e2e/harness/sandbox.h"
#include "tests/e2e/harness/shm_screen.h"
#include "tests/e2e/probe_pattern.h"

namespace e2e {
namespace {

constexpr auto kAppear = 10s;
constexpr auto kExit = 10s;

// Computed with the same ProbePixel the probe paints with, so a mismatch points to the window, the
// capture or the timing, not to two versions of the pattern.
Image ProbePicture(int width, int height) {
    Image picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture.at(x, y) = ProbePixel(x, y);
    return picture;
}

// The flags go to the probe; the fields after them are what the test then expects to read back.
// For decorations, nullopt means the window has no such hint, which differs from false, a hint
// that asks for none.
struct PlacementCase {
    const char* name;
    bool window_manager;
    std::vector<std::string> flags;
    bool override_redirect;
    std::optional<bool> decorations;
    bool skip_taskbar;
};

// gtest finds this by argument type and shows the case's name in a failure instead of the struct's
// bytes.
void PrintTo(const PlacementCase& c, std::ostream* out) {
    *out << c.name;
}

class ProbePlacement : public testing::TestWithParam<PlacementCase> {};

// Checks one window through separate routes: its geometry, its properties, its frame and at last
// its pixels, so a failure tells which of the queries disagrees.
TEST_P(ProbePlacement, IsFoundWhereItAskedWithItsPropertiesAndPixels) {
    const PlacementCase& c = GetParam();
    DesktopSession session({.window_manager = c.window_manager});
    std::vector<std::string> argv = {E2E_PROBE_WINDOW, "101", "57", "150", "70"};
    argv.insert(argv.end(), c.flags.begin(), c.flags.end());
    auto probe = session.start(argv);

    const auto window = session.windows.wait_for_window_of(*probe, kAppear);
    ASSERT_TRUE(window) << probe->stderr_text();
    const Rect placed{101, 57, 150, 70};
    // A manager may place the window a moment after mapping it.
    EXPECT_TRUE(PollUntil([&] { return session.windows.geometry(*window) == placed; }, kAppear));
    EXPECT_EQ(session.windows.name(*window), "e2e probe");
    EXPECT_EQ(session.windows.override_redirect(*window), c.override_redirect);
    EXPECT_EQ(session.windows.motif_decorations(*window), c.decorations);
    EXPECT_EQ(session.windows.has_net_wm_state(*window, "_NET_WM_STATE_SKIP_TASKBAR"),
              c.skip_taskbar);
    const Window frame = session.windows.frame(*window);
    // A frame is expected when there is a manager and the window does not bypass it. For
    // managed_override_redirect that is true && !true, so frame() must give back the window
    // itself.
    EXPECT_EQ(frame != *window, c.window_manager && !c.override_redirect)
        << "managed windows get a frame";

    // Being mapped does not mean being painted, so this waits for the picture instead of capturing
    // once.
    const auto shown = session.screen.wait_for(placed, ProbePicture(150, 70), kAppear);
    EXPECT_TRUE(shown.satisfied) << DescribeDifference(shown.last, ProbePicture(150, 70));
}

// The names become part of the test names, where gtest accepts letters, digits and underscores but
// no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProbePlacement,
    testing::Values(
        PlacementCase{"plain", false, {}, false, std::nullopt, false},
        PlacementCase{"override_redirect", false, {"override-redirect"}, true, std::nullopt, false},
        PlacementCase{
            "undecorated_skip_taskbar", false, {"undecorated", "skip-taskbar"}, false, false, true},
        PlacementCase{"managed_undecorated_skip_taskbar",
                      true,
                      {"undecorated", "skip-taskbar"},
                      false,
                      false,
                      true},
        PlacementCase{
            "managed_override_redirect", true, {"override-redirect"}, true, std::nullopt, false}),
    [](const auto& p) { return std::string(p.param.name); });

// A read through shared memory shows what a plain read shows, also of a part
// that starts inside the window and is narrower than it.
TEST(Harness, ASharedMemoryReadOfTheScreenShowsWhatAPlainReadShows) {
    DesktopSession session;
    auto probe = session.start({E2E_PROBE_WINDOW, "101", "57", "150", "70"});
    const Rect placed{101, 57, 150, 70};
    // The picture has to be complete and still before the comparison, as the two captures are
    // taken one after the other.
    ASSERT_TRUE(session.screen.wait_for(placed, ProbePicture(150, 70), kAppear).satisfied)
        << probe->stderr_text();
    ShmScreen shared(session.server.display());
    // The window itself; a part starting 3 right of and 5 below its corner; and an area reaching
    // past it on every side, from 11 pixels on the left to 19 on the right, so that the background
    // is compared too.
    for (const Rect& area : {placed, Rect{104, 62, 37, 23}, Rect{90, 50, 180, 90}}) {
        std::chrono::steady_clock::time_point read_at;
        const auto before = std::chrono::steady_clock::now();
        EXPECT_EQ(DescribeDifference(shared.capture(area, &read_at), session.screen.capture(area)),
                  "")
            << area.x << "," << area.y << " " << area.width << "x" << area.height;
        // The time reported for the read must not lie before the call that made it.
        EXPECT_GE(read_at, before);
    }
}

// An undecorated window is still put in a frame by the manager, but one without borders or title,
// so both rectangles have to be equal.
TEST(Harness, UndecoratedManagedWindowHasAFrameOfItsOwnSize) {
    DesktopSession session({.window_manager = true});
    auto probe = session.start({E2E_PROBE_WINDOW, "200", "150", "90", "40", "undecorated"});
    const auto window = session.windows.wait_for_window_of(*probe, kAppear);
    ASSERT_TRUE(window);
    // Waits for the final place first, or the frame could be measured while the manager is still
    // moving the window.
    ASSERT_TRUE(PollUntil(
        [&] {
            return session.windows.geometry(*window) == Rect{200, 150, 90, 40};
        },
        kAppear));
    EXPECT_EQ(session.windows.geometry(session.windows.frame(*window)), (Rect{200, 150, 90, 40}));
}

// The parameter says whether a window manager runs, so each input test is made on a bare server
// and on a managed one.
class ProbeInput : public testing::TestWithParam<bool> {};

TEST_P(ProbeInput, ClickArrivesAtThePointItWasSentTo) {
    DesktopSession session({.window_manager = GetParam()});
    auto probe = session.start({E2E_PROBE_WINDOW, "300", "200", "120", "80", "undecorated"});
    const auto window = session.windows.wait_for_window_of(*probe, kAppear);
    ASSERT_TRUE(window);
    // Seeing the full picture proves the window is mapped, painted and not covered at the point
    // about to be clicked.
    ASSERT_TRUE(
        session.screen.wait_for({300, 200, 120, 80}, ProbePicture(120, 80), kAppear).satisfied);

    // Sent in screen coordinates, 337,221, and reported by the probe relative to its own corner at
    // 300,200, hence 37,21 below.
    session.input.click(300 + 37, 200 + 21);
    const auto status = probe->wait_for_exit(kExit);
    ASSERT_TRUE(status) << "still running after the click";
    EXPECT_EQ(status->code, 3) << Describe(*status);
    // Comparing the whole text also rules out a stray key or a second report before the click.
    EXPECT_EQ(probe->stderr_text(), "button 1 at 37,21\n");
}

TEST_P(ProbeInput, KeysArriveInOrderWithShift) {
    DesktopSession session({.window_manager = GetParam()});
    auto probe =
        session.start({E2E_PROBE_WINDOW, "300", "200", "120", "80", "undecorated", "skip-taskbar"});
    ASSERT_TRUE(session.windows.wait_for_window_of(*probe, kAppear));
    ASSERT_TRUE(
        session.screen.wait_for({300, 200, 120, 80}, ProbePicture(120, 80), kAppear).satisfied);
    // The probe takes the focus on its own once mapped; wait until it has it.
    ASSERT_TRUE(PollUntil([&] { return session.windows.focused_pid() == probe->pid(); }, kAppear));

    // Return has to be last because the probe exits on it. The plain space after shift+Tab shows
    // that Shift was released again.
    session.input.press_key(XK_Tab);
    session.input.press_key(XK_Tab, true);
    session.input.press_key(XK_space);
    session.input.press_key(XK_Return);
    const auto status = probe->wait_for_exit(kExit);
    ASSERT_TRUE(status) << probe->stderr_text();
    EXPECT_EQ(status->code, 4) << Describe(*status);
    EXPECT_EQ(probe->stderr_text(), "key Tab\nkey shift+Tab\nkey space\nkey Return\n");
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutManager, ProbeInput, testing::Values(false, true),
                         [](const auto& p) { return p.param ? "openbox" : "bare"; });

// A program the harness did not write: the window is looked up by name, and its exit status shows
// that the click reached the button.
TEST(Harness, XmessageIsFoundByNameAndItsButtonEndsItWithTheButtonsStatus) {
    DesktopSession session;
    // "go:3" labels the button "go" and makes 3 the exit status when it is pressed.
    auto xmessage = session.start(
        {"/usr/bin/xmessage", "-geometry", "+120+80", "-buttons", "go:3", "harness check"});
    std::optional<Window> window;
    ASSERT_TRUE(PollUntil(
        [&] {
            const auto named = session.windows.windows_named("xmessage");
            if (!named.empty()) window = named.front();
            return window.has_value();
        },
        kAppear))
        << xmessage->stderr_text();
    // -geometry places the outer corner; xmessage's shell has a 1-pixel border.
    const Rect placed = session.windows.geometry(*window);
    EXPECT_EQ(placed.x, 121);
    EXPECT_EQ(placed.y, 81);

    // The button is the lowest of xmessage's inner windows.
    Display* display = session.server.display();
    Window lowest = None;
    // Lower than the y of a window on the screen, so the first inner window found replaces it.
    int lowest_y = -1;
    // Walks the window tree with a stack of its own. Children are compared as they are found and
    // the top window is not, so it cannot be taken for the button.
    std::vector<Window> pending = {*window};
    while (!pending.empty()) {
        Window root, parent, *children = nullptr;
        unsigned int count = 0;
        const Window next = pending.back();
        pending.pop_back();
        // A window whose children cannot be queried is passed over, and the walk goes on with the
        // rest.
        if (!XQueryTree(display, next, &root, &parent, &children, &count)) continue;
        for (unsigned int i = 0; i < count; ++i) {
            pending.push_back(children[i]);
            // Only a greater y replaces the choice, so among windows at the same height the first
            // one met stays.
            if (const Rect r = session.windows.geometry(children[i]); r.y > lowest_y) {
                lowest_y = r.y;
                lowest = children[i];
            }
        }
        // Xlib allocates the list of children for the caller, who has to free it.
        if (children) XFree(children);
    }
    ASSERT_NE(lowest, None);
    const Rect button = session.windows.geometry(lowest);
    // Xaw buttons act on release after a press inside them, once drawn.
    ASSERT_TRUE(PollUntil([&] { return session.windows.viewable(lowest); }, kAppear));
    // The middle of the button, well away from its border.
    session.input.click(button.x + button.width / 2, button.y + button.height / 2);
    const auto status = xmessage->wait_for_exit(kExit);
    ASSERT_TRUE(status) << "xmessage still running after its button was clicked";
    EXPECT_EQ(status->code, 3) << Describe(*status);
}

// The shell ignores SIGTERM, and an ignored signal stays ignored in the programs it starts, so
// neither the shell nor its sleep goes on a polite request.
TEST(Harness, EndingAProgramEndsWhatItStartedEvenIfItIgnoresSigterm) {
    DesktopSession session;
    // Declared outside the block because the PID is needed after the object for the shell is gone.
    pid_t child = 0;
    {
        auto parent =
            session.start({"/bin/sh", "-c", "trap '' TERM; sleep 60 & echo $! >&2; wait"});
        // A short wait that has to run out, which shows that the shell is still running and that a
        // timeout gives no status.
        EXPECT_FALSE(parent->wait_for_exit(200ms)) << "ended on its own";
        // The newline means the whole PID has been written; without this wait stoi could get an
        // empty text or the first digits.
        ASSERT_TRUE(PollUntil([&] { return parent->stderr_text().find('\n') != std::string::npos; },
                              kExit));
        child = std::stoi(parent->stderr_text());
        // Ownership has to take in the shell's child but not the test process, which started them
        // both.
        EXPECT_TRUE(parent->owns(child));
        EXPECT_FALSE(parent->owns(getpid()));
        EXPECT_EQ(parent->kill_group().signal, SIGKILL);
    }
    // The orphaned sleep is reaped by init; until then it is a zombie at most.
    EXPECT_TRUE(PollUntil(
        [&] {
            std::ifstream stat("/proc/" + std::to_string(child) + "/stat");
            std::string line;
            // A missing stat file means the process is gone. Otherwise the state letter follows
            // the name in parentheses, as in "(sleep) Z" for a zombie.
            return !std::getline(stat, line) || line.find(") Z") != std::string::npos;
        },
        kExit));
}

TEST(Harness, ProgramSeesOnlyTheEnvironmentAndFolderItIsGiven) {
    DesktopSession session;
    WriteFile(session.temp / "here.txt", "");
    // An unset variable prints as nothing, so the text starts "de_DE.UTF-8||" and then lists the
    // working folder. A value between the bars would mean a variable the test did not pass.
    auto shell = session.start({"/bin/sh", "-c", "echo \"$LC_TIME|$E2E_UNSET|$(ls)\" >&2; exit 7"},
                               {"LC_TIME=de_DE.UTF-8"}, session.temp.path());
    const auto status = shell->wait_for_exit(kExit);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->code, 7);
    EXPECT_NE(shell->stderr_text().find("de_DE.UTF-8||"), std::string::npos)
        << shell->stderr_text();
    EXPECT_NE(shell->stderr_text().find("here.txt"), std::string::npos) << shell->stderr_text();
}

// The files are checked from both sides: the shell tries the writes inside the sandbox, and the
// test then looks for their traces outside it.
TEST(Sandbox, WritesLandInThePrivateBackupFolderAndNowhereElse) {
    DesktopSession session;
    std::filesystem::create_directory(session.temp / "backup");
    // Lies in the folder passed as read_only, so the shell may see that folder but has to fail
    // when it writes there.
    const std::string outside = (session.temp / "outside").string();
    // A redirection that fails makes the condition false, so the script goes on. One that succeeds
    // exits with 9 or 8, which tells which forbidden write got through.
    auto shell = session.start(
        Sandboxed({.backup_dir = session.temp / "backup", .read_only = {session.temp.path()}},
                  {"/bin/sh", "-c",
                   "echo kept > /backup/log && echo gone > /tmp/scratch && "
                   "if echo no > " +
                       outside +
                       "; then exit 9; fi; "
                       "if echo no > /usr/e2e-probe; then exit 8; fi; exit 0"}));
    const auto status = shell->wait_for_exit(kExit);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->code, 0) << Describe(*status) << ": " << shell->stderr_text();
    EXPECT_EQ(ReadFile(session.temp / "backup" / "log"), "kept\n");
    // None of these paths may exist outside: the first write was refused, and /tmp and /backup
    // inside are not the machine's own.
    EXPECT_FALSE(std::filesystem::exists(outside));
    EXPECT_FALSE(std::filesystem::exists("/tmp/scratch"));
    EXPECT_FALSE(std::filesystem::exists("/backup"));
}

TEST(Sandbox, XProgramInsideShowsItsWindowAndTakesClicks) {
    DesktopSession session;
    std::filesystem::create_directory(session.temp / "backup");
    // The probe's own folder has to be visible inside, or the sandbox could not run the program.
    const std::filesystem::path probe_folder =
        std::filesystem::path(E2E_PROBE_WINDOW).parent_path();
    auto probe = session.start(
        Sandboxed({.backup_dir = session.temp / "backup", .read_only = {probe_folder}},
                  {E2E_PROBE_WINDOW, "50", "60", "80", "30"}));
    ASSERT_TRUE(session.windows.wait_for_window_of(*probe, kAppear)) << probe->stderr_text();
    ASSERT_TRUE(session.screen.wait_for({50, 60, 80, 30}, ProbePicture(80, 30), kAppear).satisfied);
    // 5 and 6 pixels into the window at 50,60. Status 3 then proves that the click reached a
    // program inside the sandbox.
    session.input.click(50 + 5, 60 + 6);
    const auto status = probe->wait_for_exit(kExit);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->code, 3) << Describe(*status);
}

}  // namespace
}  // namespace e2e
