// Backup.exe and Confirm.exe under Wine's X11 driver, on a private Xvfb,
// driven by XTest and judged by the screen, with the expectations of the
// desktop end-to-end tests.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <sstream>

#include "tests/e2e/backup_expected_line.h"
#include "tests/e2e/expect/bmp_image.h"
#include "tests/e2e/harness/covering_window.h"
#include "tests/e2e/harness/poll.h"
#include "tests/e2e/wine/wine_desk.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = E2E_ASSETS;
// The longest a program may take to end once it has been told to. ExpectExit waits up to this long
// but returns as soon as the process is gone.
constexpr auto kExit = 20s;

// Button centres in the window: "Thanks" 2040, 2040, 1455 x 495 twips;
// "Yes" 2880, 2040 and "No" 4200, 2040, each 1095 x 495.
constexpr int kButtonY = 136 + 33 / 2;
// Offsets from the window's top left corner, at 15 twips to the pixel: 2040 / 15 = 136 and 1455 /
// 15 = 97, so "Thanks" is clicked at x = 136 + 48 = 184, and at y = 136 + 16 = 152 like the other
// two.
constexpr int kThanksX = 136 + 97 / 2;
constexpr int kYesX = 192 + 73 / 2;
constexpr int kNoX = 280 + 73 / 2;

// Read from disk at the first call and kept for the whole test process, so callers may hold the
// reference.
const Image& Logo() {
    static const Image logo = ReadBmp(kAssets / "logo.bmp");
    return logo;
}

PixelOrderList ShippedOrder() {
    return ReadPixelOrder(kAssets / "PixelLst.TXT");
}

// Takes window coordinates; the input goes to the screen, so the window's place as found at the
// start is added.
void Click(WineDesk& desk, const Running& run, int x, int y) {
    desk.session.input.click(run.placed.x + x, run.placed.y + y);
}

// The ASSERT leaves only this helper: after "still running" the calling test goes on with its next
// line, and its later checks may fail in turn.
void ExpectExit(const Running& run, int code) {
    const auto status = run.process->wait_for_exit(kExit);
    ASSERT_TRUE(status.has_value()) << "still running";
    EXPECT_EQ(status->code, code) << run.process->stderr_text();
}

// Every byte as it stands, CR LF included, since the log is compared whole. A file that cannot be
// opened reads as an empty string.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(WineConfirm, ShowsTheLogoAtItsPlaceAndClicksDissolveItExactly) {
    WineDesk desk;
    const Running run = desk.start("Confirm", Logo());
    ASSERT_NE(run.window, None);
    EXPECT_EQ(run.placed, kWindowRect);
    EXPECT_EQ(desk.session.windows.name(run.window), "Confirm");
    const ExpectedSteps steps(Logo(), ReadBmp(kAssets / "complete.bmp"), ShippedOrder());
    ClickPicture(desk.session, run, 7);
    ExpectClickedStep(desk.session, run, steps, 7, "seven clicks");
    // Together with the first seven these make kLastStep clicks, so the clicks alone reach the end
    // without waiting for the timer.
    ClickPicture(desk.session, run, kLastStep - 7);
    ExpectPicture(desk.session, run, steps[kLastStep], "25 clicks");
    Click(desk, run, kThanksX, kButtonY);
    ExpectExit(run, 0);
}

// Every change of the screen where the window appears, captured back to
// back from before the start until the window has shown its first frame
// for a while: after the bare screen, the only picture ever seen there is
// that whole first frame, never its controls black or its picture empty.
// The partial frames seen are saved beside the test.
TEST(WinePrograms, AppearWithTheirWholeFirstFrameAtOnce) {
    // Both pictures are the logo and nothing is dissolved yet, so one expectation serves both
    // programs, whose target pictures differ.
    const Image start = ExpectedPictureArea(Logo(), Logo(), {}, 0);
    for (const std::string program : {"Confirm", "Backup"}) {
        SCOPED_TRACE(program);
        WineDesk desk;
        // Taken before the program starts: shots equal to it are not counted as changes until
        // something has been drawn.
        const Image bare = desk.session.screen.capture(kWindowRect);
        auto process = desk.session.start(desk.command(program, OrderText(ShippedOrder())));
        std::vector<Image> changes;
        std::optional<std::chrono::steady_clock::time_point> started;
        const auto give_up = std::chrono::steady_clock::now() + 20s;
        // `changes` gets a shot only when it differs from the one before. Once the picture area
        // shows the start, the loop watches for 500 ms more, so that a control drawn late still
        // counts as a change. A window drawn in two goes leaves {partial, whole}, one drawn at
        // once leaves {whole}.
        while (std::chrono::steady_clock::now() < give_up) {
            const Image shot = desk.session.screen.capture(kWindowRect);
            const bool dissolving = started && Crop(shot, kPictureInner) != start;
            // Tested before the shot is recorded: the first dissolved frame is a proper change of
            // the picture and must not become the last entry, which is taken for the whole first
            // frame below.
            if (dissolving || (started && std::chrono::steady_clock::now() - *started > 500ms))
                break;
            if (shot != (changes.empty() ? bare : changes.back())) changes.push_back(shot);
            if (!started && Crop(shot, kPictureInner) == start)
                started = std::chrono::steady_clock::now();
        }
        // Also guards changes.back() below, which needs at least one recorded change.
        ASSERT_TRUE(started.has_value())
            << "the start never showed; stderr: " << process->stderr_text();
        const Image& whole = changes.back();
        // The last entry is the whole frame itself and is left out; with a single change the loop
        // does not run.
        for (std::size_t i = 0; i + 1 < changes.size(); ++i) {
            const fs::path saved = fs::current_path() / (program + "-appearing-change-" +
                                                         std::to_string(i + 1) + ".ppm");
            WritePpm(changes[i], saved);
            ADD_FAILURE() << "change " << i + 1 << " of " << changes.size()
                          << " is not the whole first frame: "
                          << Describe(Compare(changes[i], whole)) << "; saved as "
                          << saved.string();
        }
    }
}

TEST(WineConfirm, TheTimerDissolvesItAndTabSpacePressThanks) {
    WineDesk desk;
    const Running run = desk.start("Confirm", Logo());
    ASSERT_NE(run.window, None);
    const ExpectedSteps steps(Logo(), ReadBmp(kAssets / "complete.bmp"), ShippedOrder());
    // Every frame seen on the way is one of the steps, exactly.
    int last = 0;
    // `last` carries the latest step matched from one frame to the next. A frame that matches none
    // ends the wait at once instead of using up the 20 s. That counts as satisfied too, so it is
    // the check of `last` afterwards that tells a finished dissolve from a broken one.
    const auto done = desk.session.screen.wait_until(
        run.picture,
        [&](const Image& shown) {
            const int step = steps.match(shown, last);
            EXPECT_GE(step, 0) << "a frame that is no step from " << last;
            if (step >= 0) last = step;
            return step == kLastStep || step < 0;
        },
        20s);
    EXPECT_EQ(last, kLastStep);
    EXPECT_TRUE(done.satisfied);
    desk.session.input.press_key(XK_Tab);
    desk.session.input.press_key(XK_space);
    ExpectExit(run, 0);
}

TEST(WineConfirm, CoveringAndUncoveringKeepsTheStep) {
    WineDesk desk;
    const Running run = desk.start("Confirm", Logo());
    ASSERT_NE(run.window, None);
    const ExpectedSteps steps(Logo(), ReadBmp(kAssets / "complete.bmp"), ShippedOrder());
    ClickPicture(desk.session, run, 10);
    // False when the timer may have moved the picture on, so that the step cannot be put down to
    // the clicks. The test then goes on and is skipped only at its end.
    const bool told = ExpectClickedStep(desk.session, run, steps, 10, "ten clicks");
    // A point of the picture area that both covers hide: the first spans columns 41 to 163 and
    // rows -20 to 69 of it, the second the whole window.
    const auto magenta = [](const Image& shown) { return shown.at(45, 25) == 0xFF00FF; };
    {
        // Over the border and into the picture.
        CoveringWindow cover(desk.session.server.display(),
                             {run.picture.x + 41, run.picture.y - 20, 123, 90}, 0xFF00FF);
        // The cover must be seen on the screen before the block ends and takes it away; otherwise
        // the window might never have been hidden, and nothing would need repainting.
        ASSERT_TRUE(desk.session.screen.wait_until(run.picture, magenta, 10s).satisfied);
    }
    const bool still = ExpectClickedStep(desk.session, run, steps, 10, "uncovered");
    // Waits for the timer to finish the dissolve, so that the second cover tests a picture that no
    // later step will redraw.
    ExpectPicture(desk.session, run, steps[kLastStep], "dissolved");
    {
        CoveringWindow cover(desk.session.server.display(), run.placed, 0xFF00FF);
        ASSERT_TRUE(desk.session.screen.wait_until(run.picture, magenta, 10s).satisfied);
    }
    ExpectPicture(desk.session, run, steps[kLastStep], "uncovered after the dissolve");
    // Comes last so that the checks of the pictures have run by then, whatever the clicks' step
    // could be told to be.
    if (!told || !still)
        GTEST_SKIP() << "the machine was too slow to tell the clicks' step from the timer's";
}

TEST(WineConfirm, UnderOpenboxItHasNoFrameAndNoTaskbarEntry) {
    WineDesk desk({.window_manager = true});
    const Running run = desk.start("Confirm", Logo());
    ASSERT_NE(run.window, None);
    EXPECT_EQ(desk.session.windows.geometry(desk.session.windows.frame(run.window)), kWindowRect)
        << "a frame adds a border or title bar";
    // A window manager leaves an override-redirect window alone, so such a window needs neither
    // hint. Any other must ask for no decorations and for no taskbar entry.
    const bool override_redirect = desk.session.windows.override_redirect(run.window);
    EXPECT_TRUE(override_redirect || desk.session.windows.motif_decorations(run.window) == false);
    EXPECT_TRUE(override_redirect ||
                desk.session.windows.has_net_wm_state(run.window, "_NET_WM_STATE_SKIP_TASKBAR"));
}

// The en-US forms LANG=C gives under Wine, and the German ones.
struct LocaleCase {
    // `lang` is the LANG the program is started with; `date` and `time` write a local time in the
    // form expected of it.
    const char* lang;
    std::string (*date)(const std::tm&);
    std::string (*time)(const std::tm&);
};

// For values from 0 to 99: 7 gives "07", 12 stays "12".
std::string Two(int value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}
// M/d/yyyy and h:mm:ss tt
std::string UsDate(const std::tm& t) {
    // tm_mon counts from 0 and tm_year from 1900, hence the 1 and the 1900 added here and in
    // GermanDate.
    return std::to_string(t.tm_mon + 1) + "/" + std::to_string(t.tm_mday) + "/" +
           std::to_string(t.tm_year + 1900);
}
std::string UsTime(const std::tm& t) {
    // Hours 0 and 12 are both written 12: 0 gives "12 AM", 12 gives "12 PM", 13 gives "1 PM".
    const int hour = t.tm_hour % 12 == 0 ? 12 : t.tm_hour % 12;
    return std::to_string(hour) + ":" + Two(t.tm_min) + ":" + Two(t.tm_sec) +
           (t.tm_hour < 12 ? " AM" : " PM");
}
// dd.MM.yyyy and HH:mm:ss
std::string GermanDate(const std::tm& t) {
    return Two(t.tm_mday) + "." + Two(t.tm_mon + 1) + "." + std::to_string(t.tm_year + 1900);
}
std::string GermanTime(const std::tm& t) {
    return Two(t.tm_hour) + ":" + Two(t.tm_min) + ":" + Two(t.tm_sec);
}

class WineBackupYes : public testing::TestWithParam<LocaleCase> {};

// The log line holds the second it was written in, which the test knows only to lie between two
// readings of the clock. So one line is made for each second, both ends included, and any of them
// is accepted.
std::set<std::string> LinesBetween(std::time_t first, std::time_t last, const LocaleCase& locale) {
    std::set<std::string> lines;
    for (std::time_t moment = first; moment <= last; ++moment) {
        std::tm local{};
        localtime_r(&moment, &local);
        lines.insert(ExpectedLogLine(locale.date(local), locale.time(local)));
    }
    return lines;
}

TEST_P(WineBackupYes, StartsTheBackupProgramAndAppendsOneLine) {
    WineDesk desk;
    // Must precede desk.command, which copies LOCPATH into the command line as the test's own
    // environment has it at that moment.
    if (std::string(GetParam().lang) == kGermanLocale)
        CompileGermanLocale(desk.session.temp / "locale");
    desk.install_backup_program();
    const std::time_t before = std::time(nullptr);
    const Running run = StartShowingInitialPicture(
        desk.session, desk.command("Backup", OrderText(ShippedOrder()), GetParam().lang), Logo());
    ASSERT_NE(run.window, None);
    Click(desk, run, kYesX, kButtonY);
    ExpectExit(run, 0);
    const std::time_t after = std::time(nullptr);
    EXPECT_TRUE(desk.backup_program_started());
    ASSERT_TRUE(fs::exists(desk.log_path()));
    // The whole file is looked up as one line, so a second line or stray bytes fail too. The desk
    // emptied the folder when it was made, so nothing older can be in it.
    EXPECT_TRUE(LinesBetween(before, after, GetParam()).contains(ReadAll(desk.log_path())))
        << "log: " << ReadAll(desk.log_path());
}

INSTANTIATE_TEST_SUITE_P(Locales, WineBackupYes,
                         testing::Values(LocaleCase{"C.UTF-8", UsDate, UsTime},
                                         LocaleCase{kGermanLocale, GermanDate, GermanTime}));

// Ten users answering "Yes" at once, each in a Windows session of their own
// on one machine (a Wine session on an X server of its own: their windows
// share one place), all appending to the one log on the shared drive C:.
// On a loaded machine a click can still be lost; a prompt still waiting
// then gets its click again, alone. A second click cannot add a line: "Yes"
// ends the program.
TEST(WineBackup, TenPromptsAnsweringYesLeaveTenWholeLines) {
    constexpr int kPrompts = 10;
    WineDesk desk;
    desk.install_backup_program();
    std::vector<std::unique_ptr<WineDesk>> others;
    // Starts at 1 because `desk` is the first prompt. It has to be made before the program is
    // installed, since its constructor empties C:\backup; desks with a prefix of their own leave
    // the folder alone.
    for (int i = 1; i < kPrompts; ++i)
        others.push_back(
            std::make_unique<WineDesk>(XServerOptions{}, WineSession::own_prefix_on_the_same_drive_c));
    std::vector<WineDesk*> desks{&desk};
    for (const auto& other : others) desks.push_back(other.get());
    const std::string order = OrderText(ShippedOrder());
    std::vector<Running> prompts;
    for (WineDesk* each : desks) {
        prompts.push_back(StartShowingInitialPicture(each->session, each->command("Backup", order), Logo()));
        ASSERT_NE(prompts.back().window, None) << "prompt " << prompts.size() - 1;
    }
    // Read once all the prompts are up and before the first click, so no line can be older.
    const std::time_t first = std::time(nullptr);
    // One round of clicks without waiting in between, so that the programs append at nearly the
    // same time.
    for (int i = 0; i < kPrompts; ++i)
        desks[i]->session.input.click(prompts[i].placed.x + kYesX, prompts[i].placed.y + kButtonY);
    for (int i = 0; i < kPrompts; ++i) {
        // Up to three waits of 10 s, each followed by another click if the prompt is still there;
        // ExpectExit then allows its own time.
        for (int again = 0; again < 3 && !prompts[i].process->wait_for_exit(10s); ++again)
            desks[i]->session.input.click(prompts[i].placed.x + kYesX, prompts[i].placed.y + kButtonY);
    }
    for (const Running& prompt : prompts) ExpectExit(prompt, 0);
    const std::time_t last = std::time(nullptr);
    const std::string log = ReadAll(desk.log_path());
    const auto expected = LinesBetween(first, last, {"C.UTF-8", UsDate, UsTime});
    std::size_t start = 0;
    int lines = 0;
    // `start` is the first byte not yet read. Each piece is taken with its CR LF, as the expected
    // lines have it: with CR at 40, the piece is bytes 0 to 41 and the next begins at 42. Equal
    // lines from the same second each count, while two lines run into each other match no expected
    // one.
    for (std::size_t end; (end = log.find("\r\n", start)) != std::string::npos; start = end + 2) {
        EXPECT_TRUE(expected.contains(log.substr(start, end + 2 - start))) << "line " << lines;
        ++lines;
    }
    EXPECT_EQ(lines, kPrompts);
    EXPECT_EQ(start, log.size()) << "bytes after the last whole line";
}

TEST(WineBackup, EnterAndEscapeOnThePictureDoNothingTabReachesNoAndYes) {
    WineDesk desk;
    desk.install_backup_program();
    const Running run = desk.start("Backup", Logo());
    ASSERT_NE(run.window, None);
    desk.session.input.press_key(XK_Return);
    desk.session.input.press_key(XK_Escape);
    desk.session.input.press_key(XK_Tab);        // No
    desk.session.input.press_key(XK_Tab, true);  // back to the picture
    // Here the timeout is the wanted result: the prompt must still be up after a second.
    EXPECT_FALSE(run.process->wait_for_exit(1s).has_value()) << "a key answered the prompt";
    EXPECT_FALSE(fs::exists(desk.log_path()));
    desk.session.input.press_key(XK_Tab);
    // Two Tabs reach Yes only from the picture. Had the focus stayed on No, they would go past
    // Yes, and Enter would write no line.
    desk.session.input.press_key(XK_Tab);  // Yes
    desk.session.input.press_key(XK_Return);
    ExpectExit(run, 0);
    EXPECT_TRUE(fs::exists(desk.log_path())) << "Enter on Yes wrote no line";
}

TEST(WineBackup, NoEndsWithoutStartingOrWriting) {
    WineDesk desk;
    desk.install_backup_program();
    const Running run = desk.start("Backup", Logo());
    ASSERT_NE(run.window, None);
    Click(desk, run, kNoX, kButtonY);
    ExpectExit(run, 0);
    EXPECT_FALSE(fs::exists(desk.log_path()));
    // Looked up directly, since backup_program_started would wait its full 20 s for a file that
    // should not come.
    EXPECT_FALSE(fs::exists(desk.backup_dir() / "program" / "started.txt"));
}

// Each failure: the message box, then status 1 with the log untouched.
TEST(WineBackup, FailuresShowTheErrorBoxAndEndWithStatus1) {
    // What the program finds: a `pixel_list` of nullopt means no such file beside it, and the two
    // flags say whether the backup program and the log folder are there.
    struct Failure {
        const char* what;
        std::optional<std::string> pixel_list;
        bool program;
        bool log_folder;
    };
    const std::string shipped = OrderText(ShippedOrder());
    for (const Failure& failure : {Failure{"no pixel list", std::nullopt, true, true},
                                   Failure{"a short pixel list", "1,2,3\r\n", true, true},
                                   Failure{"no backup program", shipped, false, true},
                                   Failure{"no log folder", shipped, true, false}}) {
        SCOPED_TRACE(failure.what);
        WineDesk desk;
        // Installing makes the log folder as well, so the folder is removed or made only
        // afterwards. That way each case lacks just the one thing it names.
        if (failure.program) desk.install_backup_program();
        if (!failure.log_folder) fs::remove_all(desk.backup_dir() / "log");
        if (failure.log_folder) fs::create_directories(desk.backup_dir() / "log");
        auto process = desk.session.start(desk.command("Backup", failure.pixel_list));
        // With a missing or short list the error comes without any click. With the shipped one the
        // prompt appears first, and the failure needs a "Yes".
        const bool starts = failure.pixel_list.has_value() && failure.pixel_list == shipped;
        if (starts) {
            const auto window = desk.session.windows.wait_for_window_of(
                *process, 20s,
                [&](Window w) { return desk.session.windows.geometry(w) == kWindowRect; });
            ASSERT_TRUE(window.has_value());
            desk.session.input.click(kWindowRect.x + kYesX, kWindowRect.y + kButtonY);
        }
        EXPECT_TRUE(desk.dismiss_error_box());
        const auto status = process->wait_for_exit(kExit);
        ASSERT_TRUE(status.has_value());
        EXPECT_EQ(status->code, 1);
        EXPECT_NE(process->stderr_text(), "");
        // For "no backup program" the log folder exists, so this shows that a failed start leaves
        // no line behind.
        EXPECT_FALSE(fs::exists(desk.log_path()));
    }
}

}  // namespace
}  // namespace e2e
