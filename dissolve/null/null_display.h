// A display without a screen, for tests: its windows keep what was presented
// to them as their screen image, its events are the ones a test queues, and
// its clock moves only when the test or a wait moves it.
//
// Text is drawn in a block font of its own: each character a solid box 5
// pixels wide and 8 high on a 10-pixel line, 1 pixel apart, times the scale.
// So captions take their place without any font installed.
#pragma once

#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "dissolve/soft/display.h"

namespace toolkit::null {

class NullWindow final : public DisplayWindow {
public:
    // What a window shows before anything is presented to it.
    static constexpr std::uint32_t kNeverPresented = 0xFF00FF;

    NullWindow(class NullDisplay& display, const NativeWindowProperties& properties);

    ~NullWindow() override;
    NullWindow(const NullWindow&) = delete;
    NullWindow& operator=(const NullWindow&) = delete;

    raster::PixelView canvas() override { return {canvas_.data(), width(), height(), width()}; }
    TimePoint show() override;
    void present(raster::Rect changed) override;
    // The next queued event if it comes before the deadline, the clock moved
    // to its time; otherwise the clock jumps to the deadline. Throws
    // std::logic_error when there is neither, or the deadline lies past the
    // display's time limit: the test has nothing more to say.
    std::optional<InputEvent> wait_event(std::optional<TimePoint> deadline) override;

    const NativeWindowProperties& properties() const { return properties_; }
    bool shown() const { return shown_; }
    raster::PixelView screen() { return {screen_.data(), width(), height(), width()}; }
    // Every rectangle presented, in order.
    const std::vector<raster::Rect>& presented() const { return presented_; }
    // Events come in the order queued, each no earlier than its time.
    void queue(const InputEvent& event, std::optional<TimePoint> at = std::nullopt);

private:
    int width() const { return properties_.rect.width; }
    int height() const { return properties_.rect.height; }

    NullDisplay& display_;
    NativeWindowProperties properties_;
    std::vector<std::uint32_t> icon_;
    std::vector<std::uint32_t> canvas_;
    std::vector<std::uint32_t> screen_;
    std::vector<raster::Rect> presented_;
    struct Queued {
        TimePoint at;
        InputEvent event;
    };
    std::deque<Queued> events_;
    bool shown_ = false;
};

class NullDisplay final : public Display {
public:
    explicit NullDisplay(int scale = 1, raster::Rect screen = {0, 0, 1024, 768})
        : scale_(scale), screen_(screen) {}

    std::unique_ptr<DisplayWindow> create_window(const NativeWindowProperties& properties) override;
    TimePoint now() const override { return now_; }
    int scale() const override { return scale_; }
    void limit_scale(int most) override { scale_ = std::max(1, std::min(scale_, most)); }
    raster::Rect screen() const override { return screen_; }
    widgets::Ink render_text(const Font& font, const std::string& text) override;

    void advance_clock(std::chrono::steady_clock::duration by) { now_ += by; }
    void set_clock(TimePoint to) { now_ = to; }
    // Waits may not move the clock past this.
    void set_time_limit(TimePoint limit) { limit_ = limit; }
    TimePoint time_limit() const { return limit_; }
    // The windows made so far, the latest last; null where one is gone.
    NullWindow* window(std::size_t index) const;
    std::size_t windows_made() const { return windows_.size(); }

private:
    friend class NullWindow;
    void forget(const NullWindow* window);

    int scale_;
    raster::Rect screen_;
    TimePoint now_{};  // the clock starts at the epoch of the steady clock
    TimePoint limit_ = TimePoint::max();
    std::vector<NullWindow*> windows_;
};

}  // namespace toolkit::null
