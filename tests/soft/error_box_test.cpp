// The error box of the software toolkit on the null display: its text, its
// size on the screen, and the keys and clicks that answer it.
#include <gtest/gtest.h>

#include <algorithm>

#include "dissolve/runtime_error.h"
#include "dissolve/soft/error_box.h"
#include "dissolve/soft/text_wrap.h"
#include "dissolve/text/utf8.h"
#include "dissolve/widgets/builtin_font.h"
#include "tests/soft/null_desk.h"

namespace {

using toolkit::ErrorBox;
using toolkit::Key;
using toolkit::KeyEvent;
using toolkit::PointerEvent;

// Turns box text back into bytes, so that failure messages can be read and a wrapped text can be
// compared with the message it came from.
std::string Utf8(const std::u32string& text) {
    return toolkit::EncodeUtf8(text);
}

TEST(DecodeUtf8, TurnsEachByteThatIsNotUtf8IntoOneReplacementCharacter) {
    struct Case {
        const char* bytes;
        const char32_t* decoded;
    };
    // Replacement goes byte by byte, not sequence by sequence: \xe2\x80z gives two characters
    // before the z, and the four bytes past U+10FFFF give four. The third literal is split after
    // \xff because a hex escape swallows every hex digit that follows it, and b is one.
    const Case cases[] = {
        {"plain", U"plain"},
        {"caf\xc3\xa9 \xe2\x80\xa6 \xf0\x9f\x93\x81", U"caf\u00e9 \u2026 \U0001F4C1"},
        {"a\xff"
         "b",
         U"a\uFFFDb"},
        {"\xe9t\xe9", U"\uFFFDt\uFFFD"},                    // Latin-1
        {"\xc3", U"\uFFFD"},                                // cut off at the end
        {"\xe2\x80z", U"\uFFFD\uFFFDz"},                    // cut off before a character
        {"\xc0\xaf", U"\uFFFD\uFFFD"},                      // overlong '/'
        {"\xed\xa0\x80", U"\uFFFD\uFFFD\uFFFD"},            // a surrogate
        {"\xf4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
    };
    for (const Case& c : cases) EXPECT_EQ(toolkit::DecodeUtf8(c.bytes), c.decoded) << c.bytes;
}

TEST(WrapText, BreaksAtBlanksThenLongPathsAtSeparatorsThenAnywhere) {
    // A quoted path is one word: its blanks are inside folder names.
    // One pixel a character makes widths easy to read.
    auto width = [](const std::u32string& text) { return static_cast<int>(text.size()); };
    struct Case {
        const char32_t* text;
        int max_width;
        std::vector<std::u32string> lines;
    };
    // At width 9, "one two" takes 7; " three" would make it 13, and "three four" is 10, so both
    // break. At width 16, the quoted path starts a line of its own although "open" and its first
    // piece would fit in 9; that piece is 4 wide and the next folder 14, together 18, while
    // "Program Files\x" with its closing quote is exactly 16. A quote that is never closed holds
    // nothing together, so its words break at blanks.
    const Case cases[] = {
        {U"short", 10, {U"short"}},
        {U"one two three four", 9, {U"one two", U"three", U"four"}},
        {U"file /a/bb/ccc/dddd: gone", 8, {U"file", U"/a/bb/", U"ccc/", U"dddd:", U"gone"}},
        {U"C:\\backup\\log\\x", 10, {U"C:\\backup\\", U"log\\x"}},
        // A quoted path breaks at its separators, not inside a folder's name.
        {U"open \"/a b/cc dd/e\": gone", 9, {U"open", U"\"/a b/", U"cc dd/e\":", U"gone"}},
        {U"open \"C:\\Program Files\\x\"", 16, {U"open", U"\"C:\\", U"Program Files\\x\""}},
        {U"an \"unclosed quote", 9, {U"an", U"\"unclosed", U"quote"}},
        {U"abcdefghij", 4, {U"abcd", U"efgh", U"ij"}},
        {U"first\nsecond line", 20, {U"first", U"second line"}},
        {U"open \"C:\\Program Files\\Quadrel Backup\\PixelLst.TXT\": gone",
         20,
         {U"open", U"\"C:\\Program Files\\", U"Quadrel Backup\\", U"PixelLst.TXT\": gone"}},
        // A folder name wider than a line breaks at one of its blanks.
        {U"\"C:\\A very long folder name\\x\"",
         12,
         {U"\"C:\\", U"A very long", U"folder name\\", U"x\""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(toolkit::WrapText(c.text, c.max_width, width), c.lines) << Utf8(c.text);
}

// Each test gets a fresh display, so window numbers start again at 0.
class ErrorBoxOnNullDisplay : public testing::Test {
protected:
    // Scale 1 on a screen of 1024 by 768: the fixed numbers in the tests below rest on both.
    toolkit::null::NullDisplay display{1, {0, 0, 1024, 768}};
};

// A scale no screen could hold (dots per inch of 1e9) is lowered to what
// the box needs at least, and the box stays on the screen.
TEST(ErrorBoxAtAHugeScale, LowersTheScaleUntilItFitsTheScreen) {
    toolkit::null::NullDisplay display{1000, {0, 0, 1024, 768}};
    ErrorBox box(display, "Cannot open the pixel order file \"/p/PixelLst.TXT\": gone.");
    // Read only after the box is made, because making it is what brings the display's scale down
    // from 1000.
    EXPECT_GE(display.scale(), 1);
    EXPECT_LE(display.scale(), 4);
    const raster::Rect r = box.rect();
    EXPECT_GE(r.x, 0);
    EXPECT_GE(r.y, 0);
    EXPECT_LE(r.x + r.width, 1024);
    EXPECT_LE(r.y + r.height, 768);
}

TEST_F(ErrorBoxOnNullDisplay, ALongPathIsWrappedAndTheBoxStaysWithinTheScreen) {
    std::string path;
    // The folders alone come to 530 characters (10 of 8 and 50 of 9), far more than one line of
    // the box can hold.
    for (int i = 0; i < 60; ++i) path += "/folder" + std::to_string(i);
    const std::string message =
        "cannot open the pixel order file \"" + path + "/PixelLst.TXT\": No such file";
    ErrorBox box(display, message);
    const raster::Rect r = box.rect();
    EXPECT_GE(r.x, 0);
    EXPECT_GE(r.y, 0);
    EXPECT_LE(r.x + r.width, 1024);
    EXPECT_LE(r.y + r.height, 768);
    // The box keeps to five eighths of the screen's width, here 640 pixels, even when its text
    // could fill more.
    EXPECT_LE(r.width, 1024 * 5 / 8);
    ASSERT_GT(box.lines().size(), 2u);
    std::u32string joined;
    for (const auto& line : box.lines()) {
        // Counts six pixels a character at scale 1, so a line of 100 characters needs a box at
        // least 600 wide.
        EXPECT_LE(static_cast<int>(line.size()) * 6, r.width) << Utf8(line);
        joined += line;
    }
    // Nothing is lost but the blanks where lines broke.
    std::string without_blanks;
    // Some of the message's blanks stay inside lines and others vanish at breaks, so both sides
    // are compared with none. Going through it char by char is enough because this message is
    // plain ASCII.
    for (char c : message)
        if (c != ' ') without_blanks += c;
    std::u32string joined_without;
    for (char32_t c : joined)
        if (c != U' ') joined_without += c;
    EXPECT_EQ(Utf8(joined_without), without_blanks);
    // The native window exists as soon as the box is made; show() has not been called here.
    const auto* native = display.window(0);
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(native->properties().role, toolkit::WindowRole::ErrorBox);
    EXPECT_EQ(native->properties().title, "Run-time error");
}

TEST_F(ErrorBoxOnNullDisplay, AMessageTallerThanTheScreenIsCutWithAnEllipsis) {
    std::string message;
    // 200 lines on 768 rows would leave less than 4 pixels for each, so the text has to be cut.
    for (int i = 0; i < 200; ++i) message += "line " + std::to_string(i) + "\n";
    ErrorBox box(display, message);
    EXPECT_LE(box.rect().y + box.rect().height, 768);
    // lines() gives the text after the cut, so its last line carries the ellipsis.
    EXPECT_EQ(box.lines().back().back(), U'\u2026');
}

TEST_F(ErrorBoxOnNullDisplay, BytesThatAreNotUtf8ShowAsReplacementCharacters) {
    ErrorBox box(display, "cannot open \"/backup/caf\xe9.log\"");
    ASSERT_EQ(box.lines().size(), 1u);
    EXPECT_EQ(box.lines()[0], U"cannot open \"/backup/caf\uFFFD.log\"");
}

TEST_F(ErrorBoxOnNullDisplay, IsAnsweredByEnterEscapeSpaceOrAClickOnOk) {
    struct Case {
        const char* name;
        std::vector<toolkit::InputEvent> events;
        bool answered;
    };
    // The second field tells a press from a release, the third is shift, and the last marks a
    // repeat sent while a key is held down.
    const KeyEvent enter{Key::Enter, true, false, false, false};
    const KeyEvent escape{Key::Escape, true, false, false, false};
    const KeyEvent space_down{Key::Space, true, false, false, false};
    const KeyEvent space_up{Key::Space, false, false, false, false};
    // A repeat without a first press: the key was already down when the box came up, so it must
    // not dismiss a message nobody has read.
    const KeyEvent enter_repeat{Key::Enter, true, false, false, true};
    const KeyEvent tab{Key::Tab, true, false, false, false};
    // Enter and Escape answer on the press alone. Space answers only on its release, and only if
    // the box saw the press and kept the focus in between.
    const Case cases[] = {
        {"Enter", {enter}, true},
        {"Escape", {escape}, true},
        {"Space", {space_down, space_up}, true},
        {"Space held", {space_down}, false},
        {"Space let go after the focus left",
         {space_down, toolkit::FocusEvent{false}, space_up},
         false},
        {"a repeat of Enter held elsewhere", {enter_repeat}, false},
        {"Tab", {tab}, false},
    };
    for (const Case& c : cases) {
        // A new box for each case, since an answer given to one would otherwise carry over into
        // the next.
        ErrorBox box(display, "the message");
        box.show();
        for (const auto& event : c.events) box.handle(event);
        EXPECT_EQ(box.answered(), c.answered) << c.name;
    }
    // The press lands on OK both times; where the button is let go decides the answer.
    for (const bool on_ok : {true, false}) {
        ErrorBox box(display, "the message");
        box.show();
        // The button's place is in window coordinates, the same as those of pointer events and of
        // the window's pixels.
        const raster::Rect ok = box.button();
        const int x = ok.x + ok.width / 2;
        const int y = ok.y + ok.height / 2;
        box.handle(PointerEvent{PointerEvent::Kind::Press, x, y});
        // The middle plus a whole width lies half a width past the right edge, so it is off the
        // button whatever its size.
        const int release_x = on_ok ? x : x + ok.width;
        box.handle(PointerEvent{PointerEvent::Kind::Motion, release_x, y});
        box.handle(PointerEvent{PointerEvent::Kind::Release, release_x, y});
        EXPECT_EQ(box.answered(), on_ok) << (on_ok ? "released on OK" : "dragged off OK");
    }
}

TEST_F(ErrorBoxOnNullDisplay, IsDrawnWithItsButtonAndPutBackOnAnExpose) {
    ErrorBox box(display, "the message");
    box.show();
    // The newest window is the box's, as it was the last one made.
    auto* native = display.window(display.windows_made() - 1);
    ASSERT_TRUE(native->shown());
    const raster::PixelView screen = native->screen();
    const raster::Rect ok = box.button();
    // A copy, because the view looks at the live pixels, which are painted over below.
    const std::vector<std::uint32_t> drawn(screen.pixels,
                                           screen.pixels + screen.stride * screen.height);
    // No pixel may still hold the mark of one that was never presented, so the first drawing has
    // to cover the whole window.
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), toolkit::null::NullWindow::kNeverPresented),
              0);
    // The button's raised edge: white at its top left, black at its bottom right.
    EXPECT_EQ(screen.pixels[(ok.y + 1) * screen.stride + ok.x + 1], 0xFFFFFFu);
    EXPECT_EQ(screen.pixels[(ok.y + ok.height - 1) * screen.stride + ok.x + ok.width - 1],
              0x000000u);
    // Green stands for contents lost on the screen; a pixel the expose fails to restore would
    // differ from the copy.
    widgets::FillRect(screen, {0, 0, screen.width, screen.height}, 0x00FF00);
    box.handle(toolkit::ExposeEvent{{0, 0, screen.width, screen.height}});
    EXPECT_TRUE(std::equal(drawn.begin(), drawn.end(), screen.pixels));
}

// The null display with no font installed: it draws no text at all.
class NoFontDisplay final : public toolkit::Display {
public:
    // Borrows the display it wraps, which must outlive it. All but the text goes through to that
    // display, so windows made here are found there and a lowered scale is seen by both.
    explicit NoFontDisplay(toolkit::Display& display) : display_(display) {}
    std::unique_ptr<toolkit::DisplayWindow> create_window(
        const toolkit::NativeWindowProperties& properties) override {
        return display_.create_window(properties);
    }
    toolkit::TimePoint now() const override { return display_.now(); }
    int scale() const override { return display_.scale(); }
    void limit_scale(int most) override { display_.limit_scale(most); }
    raster::Rect screen() const override { return display_.screen(); }
    widgets::Ink render_text(const toolkit::Font&, const std::string&) override {
        // Fails as a missing font does; the box is expected to catch this and draw its text with
        // the built-in face instead.
        throw RuntimeError("The font \"MS Sans Serif\" is not installed.");
    }

private:
    toolkit::Display& display_;
};

TEST_F(ErrorBoxOnNullDisplay, WithNoFontInstalledShowsItsTextInTheBuiltInFace) {
    NoFontDisplay no_font(display);
    ErrorBox box(no_font, "no font: PixelLst.TXT");
    box.show();
    ASSERT_EQ(box.lines(), std::vector<std::u32string>{U"no font: PixelLst.TXT"});
    const raster::PixelView screen = display.window(display.windows_made() - 1)->screen();
    // Above the button, only the text is black.
    int black = 0;
    // Stops at the button's top, because its label and its edge would add black pixels of their
    // own.
    for (int y = 0; y < box.button().y; ++y)
        for (int x = 0; x < screen.width; ++x) black += screen.pixels[y * screen.stride + x] == 0;
    const widgets::Ink expected = widgets::BuiltinFontInk(U"no font: PixelLst.TXT", 1);
    // Compares how many pixels are black, not where they are.
    EXPECT_EQ(black, std::count(expected.mask.begin(), expected.mask.end(), 1));
    // Guards against a hollow pass: with nothing drawn and an empty mask, 0 would equal 0 above.
    EXPECT_GT(black, 100);
}

TEST(SoftPlatform, ReportsTheWholeMessageOnStandardErrorThenShowsTheBoxAndWhyItFailedIfItDid) {
    // No window is started on this desk, so only its platform and display may be used.
    NullDesk desk;
    // The byte \xe9 is not UTF-8. The box would show a replacement for it, but standard error must
    // carry it unchanged, and the whole length unwrapped.
    std::string message = "cannot open \"/backup/caf\xe9.log\": ";
    for (int i = 0; i < 40; ++i) message += "a long reason ";
    testing::internal::CaptureStderr();
    // Nothing answers the box on the null display: its wait gives up, which
    // the report survives and tells.
    desk.platform().report_error(message);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              message +
                  "\nthe error box could not be shown: null display: no event queued and "
                  "no deadline before the limit\n");
    // windows_made() counts windows that are gone too, while window(0) turns null once its window
    // is destroyed; together they show that the box was made and then taken down.
    ASSERT_EQ(desk.display().windows_made(), 1u);
    EXPECT_EQ(desk.display().window(0), nullptr) << "the box is gone once reported";
}

}  // namespace
