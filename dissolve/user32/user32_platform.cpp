// The windowing interface over user32: thin adapters from the toolkit's
// controls to the native window, the timers' schedule, and the platform.
#include <memory>
#include <vector>

#include "dissolve/raster/bmp_parts.h"
#include "dissolve/raster/gdi.h"
#include "dissolve/runtime_error.h"
#include "dissolve/toolkit/toolkit.h"
#include "dissolve/toolkit/window_timers.h"
#include "dissolve/user32/native_window.h"

namespace toolkit::user32 {

namespace {

using ::user32::NativeWindow;
using Clock = toolkit::TimerSchedule::Clock;

// The 2-pixel sunken edge of a picture area.
constexpr int kPictureEdge = 2;

::user32::PixelRect Pixels(const TwipsRect& rect) {
    return {TwipsToPixels(rect.left), TwipsToPixels(rect.top), TwipsToPixels(rect.width),
            TwipsToPixels(rect.height)};
}

::user32::FontChoice NativeFont(const Font& font) {
    return {font.face, font.points, font.bold};
}

// A picture that cannot be drawn fails when its area is added, not in a
// paint.
::user32::StoredDib CheckedDib(StoredPicture picture) {
    // The result holds bare pointers into the picture's bytes, which must stay in place as long as
    // the area draws from them.
    const auto parts = raster::ReadBmpParts(picture);
    if (!parts) throw RuntimeError("A stored picture is not a BMP file that can be drawn.");
    return {parts->info, parts->bits, parts->layout.width, parts->layout.height};
}

// A picture area's persistent image, owned: the context goes first, which
// lets go of the bitmap selected into it, then the bitmap.
class KeptImage {
public:
    // When the creation throws, nothing has been kept and the destructor does not run, so there is
    // nothing to free.
    KeptImage(int width, int height) : image_(::user32::CreatePersistentImage(width, height)) {}
    ~KeptImage() {
        ::user32::DeleteMemoryContext(image_.dc);
        DeleteObject(image_.bitmap);
    }
    // A copy would free the same context and bitmap a second time.
    KeptImage(const KeptImage&) = delete;
    KeptImage& operator=(const KeptImage&) = delete;

    HDC dc() const { return image_.dc; }
    HGDIOBJ bitmap() const { return image_.bitmap; }

private:
    ::user32::PersistentImage image_;
};

// Adds nothing to its base: the click handler lives there, and User32Window calls it by the
// control's number.
class User32PushButton final : public PushButton {};

class User32Label final : public Label {};

// Draws in one of two places: straight into the native control's inner area, or, when persistent,
// into a memory image of the same size. The choice is made once, in the constructor, and `image_`
// being set records it.
class User32PictureArea final : public PictureArea {
public:
    // The members are set in their declared order, so a picture that cannot be drawn throws before
    // a native control is added for it. The inner size loses the edge on both sides: 104 pixels
    // outside leave 100 inside.
    User32PictureArea(NativeWindow& window, const PictureAreaProperties& properties)
        : window_(window),
          width_(TwipsToPixels(properties.rect.width) - 2 * kPictureEdge),
          height_(TwipsToPixels(properties.rect.height) - 2 * kPictureEdge),
          picture_(CheckedDib(properties.picture)),
          number_(window.add_picture(Pixels(properties.rect), picture_, properties.tab_index,
                                     properties.visible, properties.accessible_name)) {
        if (properties.persistent_image) keep_image();
    }

    // Callers draw through this one context and need not know which kind of area they have.
    HDC dc() override { return image_ ? image_->dc() : window_.picture_dc(number_); }
    int scale_width() const override { return width_; }
    int scale_height() const override { return height_; }
    int number() const { return number_; }
    bool persistent() const { return image_ != nullptr; }

private:
    // The image lives in a memory context that stays valid while hidden.
    void keep_image() {
        image_ = std::make_unique<KeptImage>(width_, height_);
        // The selection has to come before the stored picture is drawn, or the drawing would not
        // reach this bitmap. If it fails, `image_` already owns both handles and frees them as the
        // exception leaves the constructor.
        if (SelectObject(image_->dc(), image_->bitmap()) == nullptr)
            throw RuntimeError("A picture area's image cannot be selected into its context.");
        ::user32::DrawStoredPicture(image_->dc(), picture_);
    }

    NativeWindow& window_;
    int width_;
    int height_;
    ::user32::StoredDib picture_;
    int number_;
    std::unique_ptr<KeptImage> image_;
};

class User32Window final : public Window {
public:
    // Both handlers capture `this`, so the window must stay at one address; create_window makes it
    // on the heap and passes on only the pointer.
    explicit User32Window(const WindowProperties& properties)
        : native_(properties.title, properties.accessible_name, Pixels(properties.rect),
                  NativeFont(properties.font),
                  {[this](int control) { clicked(control); },
                   [this](int control) { painted(control); }}) {}

    HDC dc() override { return native_.dc(); }

    PushButton& add_push_button(const PushButtonProperties& properties) override {
        const int number =
            native_.add_button(Pixels(properties.rect), properties.caption, properties.tab_index);
        return keep(buttons_, number);
    }

    Label& add_label(const LabelProperties& properties) override {
        // The label's number is dropped, since clicked and painted look only among buttons and
        // picture areas.
        native_.add_label(Pixels(properties.rect), properties.caption, NativeFont(properties.font),
                          properties.border);
        // Held by pointer, so the reference returned stays valid when the vector grows.
        labels_.push_back(std::make_unique<User32Label>());
        return *labels_.back();
    }

    PictureArea& add_picture_area(const PictureAreaProperties& properties) override {
        // The area is complete before it joins the vector, so one that throws leaves no entry.
        pictures_.push_back(std::make_unique<User32PictureArea>(native_, properties));
        return *pictures_.back();
    }

    Timer& add_timer(const TimerProperties& properties) override {
        return timers_.add(properties);
    }

    // Control does not come back from here, and no destructors run; this is the way out of the
    // endless loop in run.
    void end() override { ::user32::EndProcessNow(); }

    int run() override {
        // Runs while the window is still hidden, so what it changes is in place before the first
        // paint.
        if (on_load) on_load();
        native_.show();
        // The timers count from the window painted on the screen.
        const auto shown = Clock::now();
        timers_.start(shown);
        // Each round fires the due timers, puts what they painted on the screen, and only then
        // waits. Presenting after the wait would hold a finished frame back until the next
        // deadline or message. Without a deadline the wait ends with one message.
        for (;;) {
            timers_.fire_due([] { return true; });
            native_.present_pictures();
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

    // All kinds of control share one numbering. With a button, a label and a picture area added in
    // that order, the picture is 2: no button matches, and the second loop finds it. Handlers run
    // while the vectors are being walked, so they must not add controls.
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
            // A persistent area keeps its drawing in its own image, so a redraw loses nothing and
            // raises no event. Any other area now shows just its stored picture, and the handler
            // can draw on it again.
            if (picture->number() == control && !picture->persistent() && picture->on_paint)
                picture->on_paint();
        }
    }

    // Declared before the picture areas, which hold a reference to it, so that it is destroyed
    // after them.
    NativeWindow native_;
    std::vector<NumberedButton> buttons_;
    std::vector<std::unique_ptr<User32Label>> labels_;
    std::vector<std::unique_ptr<User32PictureArea>> pictures_;
    toolkit::WindowTimers timers_{Clock::now};
};

class User32Platform final : public Platform {
public:
    std::unique_ptr<Window> create_window(const WindowProperties& properties) override {
        return std::make_unique<User32Window>(properties);
    }

    void report_error(const std::string& message) override { ::user32::ShowErrorBox(message); }
};

}  // namespace

}  // namespace toolkit::user32

std::unique_ptr<toolkit::Platform> toolkit::CreatePlatform() {
    // Inside a member of `toolkit`, `user32` names toolkit::user32, not the global namespace of
    // the native window.
    return std::make_unique<user32::User32Platform>();
}
