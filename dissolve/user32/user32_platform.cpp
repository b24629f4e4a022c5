// The windowing interface over user32: thin adapters from the toolkit's
// controls to the native window, the timers' schedule, and the platform.
#include <memory>
#include <vector>

#include "dissolve/raster/gdi.h"
#include "dissolve/runtime_error.h"
#include "dissolve/toolkit/toolkit.h"
#include "dissolve/user32/native_window.h"
#include "dissolve/widgets/window_timers.h"

namespace toolkit::user32 {

namespace {

using ::user32::NativeWindow;
using Clock = widgets::TimerSchedule::Clock;

// The 2-pixel sunken edge of a picture area.
constexpr int kPictureEdge = 2;

::user32::PixelRect Pixels(const TwipsRect& rect) {
    return {TwipsToPixels(rect.left), TwipsToPixels(rect.top), TwipsToPixels(rect.width),
            TwipsToPixels(rect.height)};
}

::user32::FontChoice NativeFont(const Font& font) {
    return {font.face, font.points, font.bold};
}

class User32PushButton final : public PushButton {};

class User32Label final : public Label {};

class User32PictureArea final : public PictureArea {
public:
    User32PictureArea(NativeWindow& window, const PictureAreaProperties& properties)
        : window_(window),
          width_(TwipsToPixels(properties.rect.width) - 2 * kPictureEdge),
          height_(TwipsToPixels(properties.rect.height) - 2 * kPictureEdge),
          number_(window.add_picture(Pixels(properties.rect), properties.picture,
                                     properties.tab_index, properties.visible)) {
        if (properties.persistent_image) keep_image(properties.picture);
    }

    HDC dc() override { return image_dc_ != nullptr ? image_dc_ : window_.picture_dc(number_); }
    int scale_width() const override { return width_; }
    int scale_height() const override { return height_; }
    int number() const { return number_; }
    bool persistent() const { return image_dc_ != nullptr; }

private:
    // The image lives in a memory context that stays valid while hidden.
    void keep_image(StoredPicture picture) {
        const ::user32::PersistentImage image = ::user32::CreatePersistentImage(width_, height_);
        if (SelectObject(image.dc, image.bitmap) == nullptr)
            throw RuntimeError("A picture area's image cannot be selected into its context.");
        ::user32::DrawStoredPicture(image.dc, picture);
        image_dc_ = image.dc;
    }

    NativeWindow& window_;
    int width_;
    int height_;
    int number_;
    HDC image_dc_ = nullptr;
};

class User32Window final : public Window {
public:
    explicit User32Window(const WindowProperties& properties)
        : native_(properties.title, Pixels(properties.rect), NativeFont(properties.font),
                  {[this](int control) { clicked(control); },
                   [this](int control) { painted(control); }}) {}

    HDC dc() override { return native_.dc(); }

    PushButton& add_push_button(const PushButtonProperties& properties) override {
        const int number =
            native_.add_button(Pixels(properties.rect), properties.caption, properties.tab_index);
        return keep(buttons_, number);
    }

    Label& add_label(const LabelProperties& properties) override {
        native_.add_label(Pixels(properties.rect), properties.caption, NativeFont(properties.font),
                          properties.border);
        labels_.push_back(std::make_unique<User32Label>());
        return *labels_.back();
    }

    PictureArea& add_picture_area(const PictureAreaProperties& properties) override {
        pictures_.push_back(std::make_unique<User32PictureArea>(native_, properties));
        return *pictures_.back();
    }

    Timer& add_timer(const TimerProperties& properties) override {
        return timers_.add(properties);
    }

    void end() override { ::user32::EndProcessNow(); }

    int run() {
        if (on_load) on_load();
        native_.show();
        // The timers count from the window painted on the screen.
        const auto shown = Clock::now();
        timers_.start(shown);
        for (;;) {
            timers_.fire_due([] { return true; });
            native_.dispatch_until(timers_.next_deadline());
        }
    }

private:
    struct NumberedButton {
        int number;
        std::unique_ptr<User32PushButton> button;
    };

    PushButton& keep(std::vector<NumberedButton>& buttons, int number) {
        buttons.push_back({number, std::make_unique<User32PushButton>()});
        return *buttons.back().button;
    }

    void clicked(int control) {
        for (const auto& [number, button] : buttons_) {
            if (number == control && button->on_click) button->on_click();
        }
        for (const auto& picture : pictures_) {
            if (picture->number() == control && picture->on_click) picture->on_click();
        }
    }

    void painted(int control) {
        for (const auto& picture : pictures_) {
            if (picture->number() == control && !picture->persistent() && picture->on_paint)
                picture->on_paint();
        }
    }

    NativeWindow native_;
    std::vector<NumberedButton> buttons_;
    std::vector<std::unique_ptr<User32Label>> labels_;
    std::vector<std::unique_ptr<User32PictureArea>> pictures_;
    widgets::WindowTimers timers_{Clock::now};
};

class User32Platform final : public Platform {
public:
    std::unique_ptr<Window> create_window(const WindowProperties& properties) override {
        return std::make_unique<User32Window>(properties);
    }

    int run(Window& window) override {
        auto* own = dynamic_cast<User32Window*>(&window);
        if (!own) throw RuntimeError("The window was not made by this platform.");
        return own->run();
    }

    void report_error(const std::string& message) override { ::user32::ShowErrorBox(message); }
};

}  // namespace

}  // namespace toolkit::user32

std::unique_ptr<toolkit::Platform> toolkit::CreatePlatform() {
    return std::make_unique<user32::User32Platform>();
}
