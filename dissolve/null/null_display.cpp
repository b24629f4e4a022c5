/*
 * Simulates windows in memory, on a clock that moves only on request. Drawing goes to a window's
 * canvas, and presenting copies the changed part to a separate screen image, so a test can tell
 * drawn from presented pixels. Waiting takes a queued event or runs out the deadline, and either
 * way sets the one clock shared by the display's windows. The display holds plain pointers to
 * windows that report their own end to it, so it must outlive them.
 */
#include "dissolve/null/null_display.h"

#include <algorithm>
#include <stdexcept>

#include "dissolve/text/utf8.h"
#include "dissolve/widgets/paint.h"

namespace toolkit::null {

namespace {

constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 8;
constexpr int kGlyphGap = 1;
constexpr int kLineHeight = 10;

}  // namespace

NullWindow::NullWindow(NullDisplay& display, const NativeWindowProperties& properties)
    : display_(display),
      properties_(properties),
      canvas_(static_cast<std::size_t>(properties.rect.width) * properties.rect.height),
      screen_(static_cast<std::size_t>(properties.rect.width) * properties.rect.height,
              kNeverPresented) {
    // Copies the icon row by row without its stride padding and points properties_ at the copy, so
    // the caller's pixels may go afterwards.
    const raster::PixelView icon = properties.icon;
    for (int y = 0; y < icon.height; ++y)
        icon_.insert(icon_.end(), icon.pixels + y * icon.stride,
                     icon.pixels + y * icon.stride + icon.width);
    properties_.icon = {icon_.data(), icon.width, icon.height, icon.width};
}

NullWindow::~NullWindow() {
    display_.forget(this);
}

TimePoint NullWindow::show() {
    shown_ = true;
    return display_.now();
}

void NullWindow::present(raster::Rect changed) {
    presented_.push_back(changed);
    widgets::CopyScaled(screen(), 0, 0, canvas(), changed, 1);
}

std::optional<InputEvent> NullWindow::wait_event(std::optional<TimePoint> deadline) {
    // Only the front is looked at, so an early event queued behind a later one waits its turn.
    if (!events_.empty() && (!deadline || events_.front().at <= *deadline)) {
        const Queued next = events_.front();
        events_.pop_front();
        // The clock never runs back here: an event due at 5 ms but taken at 8 leaves it at 8.
        display_.set_clock(std::max(display_.now(), next.at));
        return next.event;
    }
    if (!deadline || *deadline > display_.time_limit())
        throw std::logic_error("null display: no event queued and no deadline before the limit");
    display_.set_clock(std::max(display_.now(), *deadline));
    return std::nullopt;
}

void NullWindow::queue(const InputEvent& event, std::optional<TimePoint> at) {
    events_.push_back({at.value_or(display_.now()), event});
}

std::unique_ptr<DisplayWindow> NullDisplay::create_window(
    const NativeWindowProperties& properties) {
    auto window = std::make_unique<NullWindow>(*this, properties);
    windows_.push_back(window.get());
    return window;
}

NullWindow* NullDisplay::window(std::size_t index) const {
    return index < windows_.size() ? windows_[index] : nullptr;
}

void NullDisplay::forget(const NullWindow* window) {
    // Nulls the slot instead of erasing it, which keeps the other windows' indices unchanged.
    std::replace(windows_.begin(), windows_.end(), const_cast<NullWindow*>(window),
                 static_cast<NullWindow*>(nullptr));
}

widgets::Ink NullDisplay::render_text(const Font&, const std::string& text) {
    const auto count = static_cast<int>(DecodeUtf8(text).size());
    const int s = scale_;
    widgets::Ink ink{count * (kGlyphWidth + kGlyphGap) * s, kLineHeight * s, {}};
    ink.mask.assign(static_cast<std::size_t>(ink.width) * ink.height, 0);
    for (int i = 0; i < count; ++i) {
        // At scale 2 the box fills rows 2 to 17 of 20, leaving one scaled row blank above and
        // below.
        for (int y = s; y < (1 + kGlyphHeight) * s; ++y) {
            const int left = i * (kGlyphWidth + kGlyphGap) * s;
            std::fill_n(ink.mask.begin() + y * ink.width + left, kGlyphWidth * s, 1);
        }
    }
    return ink;
}

}  // namespace toolkit::null
