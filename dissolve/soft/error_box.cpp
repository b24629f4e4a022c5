/*
 * Lays out, draws and runs a message box with a stop sign, wrapped text and one OK button. The
 * constructor does the measuring and renders each line to ink once, at a scale fitted to the
 * screen; draw() only paints those results into the native window's canvas. run() shows the box
 * and feeds events to handle() until answered_ is set. surface_ is built on the canvas of native_,
 * so the native window has to be created first.
 */
#include "dissolve/soft/error_box.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "dissolve/runtime_error.h"
#include "dissolve/soft/screen_fit.h"
#include "dissolve/soft/text_wrap.h"
#include "dissolve/text/utf8.h"
#include "dissolve/widgets/bevel.h"
#include "dissolve/widgets/builtin_font.h"
#include "dissolve/widgets/colors.h"

namespace toolkit {

namespace {

// The layout in logical pixels.
constexpr int kMargin = 12;
constexpr int kIconSize = 32;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kMinTextWidth = 120;
// Room left for a window manager's frame around the box.
constexpr int kFrameAllowance = 32;
// The box with one short line, frame included: what the scale must let fit.
constexpr int kSmallestWidth =
    kMargin + kIconSize + kMargin + kMinTextWidth + kMargin + kFrameAllowance;
// Comes to 12 + 32 + 12 + 23 + 12 + 32 = 123 logical pixels, and the width above to 220.
constexpr int kSmallestHeight =
    kMargin + kIconSize + kMargin + kButtonHeight + kMargin + kFrameAllowance;

const Font kMessageFont{"MS Sans Serif", 8.25, false};

constexpr std::uint32_t kStopRed = 0xFF0000;
constexpr std::uint32_t kStopRim = 0x800000;

// The stop sign: a red disc with a dark rim and a white cross.
void DrawStopSign(raster::PixelView view, int left, int top, int scale) {
    // 15.5, the middle of pixels 0 to 31, which makes the sign symmetric; it serves as the disc's
    // radius too.
    const double centre = (kIconSize - 1) / 2.0;
    for (int y = 0; y < kIconSize; ++y) {
        for (int x = 0; x < kIconSize; ++x) {
            const double dx = x - centre;
            const double dy = y - centre;
            const double distance2 = dx * dx + dy * dy;
            if (distance2 > centre * centre) continue;
            // The rim is what lies more than 14 from the centre. Pixel (1, 15) has dx = -14.5 and
            // dy = -0.5, so 210.5 is over 196 but within 240.25: rim.
            std::uint32_t color = distance2 > (centre - 1.5) * (centre - 1.5) ? kStopRim : kStopRed;
            // Each diagonal is a band around dx = dy or dx = -dy, cut off at 8 pixels from the
            // centre in both directions.
            const bool on_cross = (std::abs(dx - dy) < 2.2 || std::abs(dx + dy) < 2.2) &&
                                  std::abs(dx) < 8 && std::abs(dy) < 8;
            if (on_cross) color = widgets::kButtonHighlight;
            widgets::FillRect(view, {left + x * scale, top + y * scale, scale, scale}, color);
        }
    }
}

// Whether the display has a face for the message: where it has none (the
// error may be that no font is installed), the box draws its text in the
// face built into the program.
bool CanDrawMessageFont(Display& display) {
    try {
        // A trial rendering is the test, as a missing face shows only by the exception; the ink is
        // thrown away.
        display.render_text(kMessageFont, " ");
        return true;
    } catch (const RuntimeError&) {
        return false;
    }
}

void DrawInkAt(raster::PixelView view, int left, int top, const widgets::Ink& ink) {
    widgets::DrawInkCentred(view, {left, top, ink.width, ink.height}, ink, widgets::kButtonText);
}

}  // namespace

ErrorBox::ErrorBox(Display& display, const std::string& message)
    : display_(display), scale_(FitScale(display, kSmallestWidth, kSmallestHeight)) {
    const int s = scale_;
    const raster::Rect screen = display.screen();
    const int chrome = (kMargin + kIconSize + kMargin + kMargin) * s;
    // The box may take five eighths of the screen's width. At scale 1 on a screen 1024 wide that
    // is 640, less 68 for icon and margins: 572 for the text. On narrow screens the minimum text
    // width wins.
    const int max_text =
        std::max(kMinTextWidth * s,
                 std::min(screen.width * 5 / 8, screen.width - kFrameAllowance * s) - chrome);
    const bool builtin = !CanDrawMessageFont(display);
    // Both measures and renders, so lines are wrapped by the same widths they are drawn with.
    auto ink_of = [&](const std::u32string& text) {
        return builtin ? widgets::BuiltinFontInk(text, s)
                       : display_.render_text(kMessageFont, EncodeUtf8(text));
    };
    auto width_of = [&](const std::u32string& text) { return ink_of(text).width; };
    lines_ = WrapText(DecodeUtf8(message), max_text, width_of);
    line_height_ = ink_of(U" ").height;

    const int fixed_height =
        (kMargin + kMargin + kButtonHeight + kMargin) * s + kFrameAllowance * s;
    const auto max_lines = static_cast<std::size_t>(
        std::max(1, (screen.height - fixed_height) / std::max(1, line_height_)));
    if (lines_.size() > max_lines) {
        lines_.resize(max_lines);
        // Marks that the message was cut. It may widen the line, so the text width is taken from
        // the rendered lines below.
        lines_.back() += U'\u2026';
    }
    int text_width = kMinTextWidth * s;
    for (const auto& line : lines_) {
        inks_.push_back(ink_of(line));
        text_width = std::max(text_width, inks_.back().width);
    }
    ok_ = ink_of(U"OK");

    const int text_height = line_height_ * static_cast<int>(lines_.size());
    const int body_height = std::max(text_height, kIconSize * s);
    const int text_left = (kMargin + kIconSize + kMargin) * s;
    text_ = {text_left, kMargin * s + (body_height - text_height) / 2, text_width, text_height};
    const int width = std::min(text_left + text_width + kMargin * s, screen.width);
    const int button_top = kMargin * s + body_height + kMargin * s;
    const int height = std::min(button_top + (kButtonHeight + kMargin) * s, screen.height);
    button_ = {(width - kButtonWidth * s) / 2, button_top, kButtonWidth * s, kButtonHeight * s};
    // Centred on the screen; the max keeps the top left corner from falling outside it.
    rect_ = {screen.x + std::max(0, (screen.width - width) / 2),
             screen.y + std::max(0, (screen.height - height) / 2), width, height};

    native_ = display_.create_window({WindowRole::ErrorBox, kErrorBoxTitle, rect_, {}});
    surface_ = std::make_unique<Surface>(native_->canvas());
    // Drawn now, so that show() has a finished image to present.
    draw();
}

void ErrorBox::run() {
    show();
    while (!answered_) {
        if (const auto event = native_->wait_event(std::nullopt)) handle(*event);
    }
}

void ErrorBox::show() {
    // Presented before the window is shown, so that the box is there from the moment it appears.
    present(widgets::Bounds(surface_->view()));
    native_->show();
}

void ErrorBox::draw() {
    const raster::PixelView view = surface_->view();
    widgets::FillRect(view, widgets::Bounds(view), widgets::kButtonFace);
    DrawStopSign(view, kMargin * scale_, kMargin * scale_, scale_);
    for (std::size_t i = 0; i < inks_.size(); ++i)
        DrawInkAt(view, text_.x, text_.y + line_height_ * static_cast<int>(i), inks_[i]);
    widgets::DrawPushButton(view, button_, {pressed_, true}, scale_);
    const int shift = pressed_ ? widgets::kPressedCaptionShift * scale_ : 0;
    widgets::DrawInkCentred(view, widgets::Inset(button_, 2 * scale_), ok_, widgets::kButtonText,
                            shift, shift, scale_);
    widgets::DrawFocusRect(view, widgets::FocusRectOf(button_, scale_), scale_);
}

void ErrorBox::set_pressed(bool pressed) {
    // exchange() returns the old state, so a repeated call, as on each pointer motion, draws
    // nothing.
    if (std::exchange(pressed_, pressed) == pressed) return;
    draw();
    // draw() repaints the whole canvas, but only the button can look different.
    present(button_);
}

void ErrorBox::present(raster::Rect area) {
    // Clipped, because an exposed area comes from the display and may reach past the canvas.
    native_->present(widgets::Intersect(area, widgets::Bounds(surface_->view())));
}

// Space and the mouse answer on release, Enter and Escape as they go down. Repeats are ignored, so
// a key already held when the box opens does not dismiss it by repeating.
void ErrorBox::handle(const InputEvent& event) {
    if (const auto* key = std::get_if<KeyEvent>(&event)) {
        if (key->key == Key::Space) {
            if (key->pressed && !key->repeat) space_held_ = true, set_pressed(true);
            // Needs a press seen by this box; a release left over from elsewhere does not answer
            // it.
            if (!key->pressed && space_held_) answered_ = true;
        } else if (key->pressed && !key->repeat &&
                   (key->key == Key::Enter || key->key == Key::Escape)) {
            answered_ = true;
        }
    } else if (const auto* pointer = std::get_if<PointerEvent>(&event)) {
        const bool inside = widgets::Contains(button_, pointer->x, pointer->y);
        if (pointer->kind == PointerEvent::Kind::Press && inside) mouse_held_ = true;
        if (!mouse_held_) return;
        if (pointer->kind == PointerEvent::Kind::Release) {
            mouse_held_ = false;
            // Letting go outside the button leaves the box open.
            answered_ = inside;
            set_pressed(false);
        } else {
            // While the mouse is held, the button looks pressed only with the pointer over it.
            set_pressed(inside);
        }
    } else if (const auto* expose = std::get_if<ExposeEvent>(&event)) {
        present(expose->area);
    } else if (const auto* focus = std::get_if<FocusEvent>(&event)) {
        // The release of Space may now go to another window, so the press is dropped without an
        // answer.
        if (!focus->gained && space_held_) space_held_ = false, set_pressed(false);
    }
}

}  // namespace toolkit
