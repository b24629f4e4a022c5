/*
 * Runs a window drawn in software: input events change the focus and the pressed looks, drawing
 * goes into the form or the screen image, and present() passes the damaged screen on to SDL. run()
 * takes queued events first, then a pending full redraw, then due timers, and waits only when none
 * of these has work. focus_ is an index into controls_, while mouse_held_ and key_held_ are raw
 * pointers to its elements. Both stay good because controls are only ever appended and live behind
 * unique_ptr.
 */
#include "dissolve/sdl/sdl_window.h"

#include <algorithm>
#include <string>
#include <utility>

#include "dissolve/runtime_error.h"
#include "dissolve/sdl/event_wait.h"
#include "dissolve/sdl/sdl_picture_area.h"
#include "dissolve/sdl/sdl_push_button.h"
#include "dissolve/widgets/colors.h"
#include "dissolve/widgets/layout.h"
#include "dissolve/widgets/tab_order.h"

namespace toolkit::sdl {

namespace {

using Clock = widgets::TimerSchedule::Clock;

WindowPtr MakeWindow(const WindowProperties& properties, widgets::Rect r) {
    // Made hidden, so that Load runs before the window is first seen.
    WindowPtr window(
        SDL_CreateWindow(properties.title.c_str(), r.x, r.y, r.width, r.height,
                         SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR));
    if (!window)
        throw RuntimeError("window \"" + properties.title +
                           "\": SDL could not make it: " + SDL_GetError());
    return window;
}

// Hands `item` to `owner` and returns it as the type it was made as.
template <typename Owned, typename Item>
Item& Keep(std::vector<std::unique_ptr<Owned>>& owner, std::unique_ptr<Item> item) {
    // Taken before the move, which leaves `item` null. The reference survives later growth of the
    // vector, since that moves the pointers and not the objects.
    Item& kept = *item;
    owner.push_back(std::move(item));
    return kept;
}

}  // namespace

SdlWindow::SdlWindow(const WindowProperties& properties, TextRenderer& text)
    : SdlWindow(properties, text, widgets::PixelRect(properties.rect)) {}

// Members are initialised in the order the class declares them, and here that matters: form_
// allocates the pixels, form_view_ points into them, and client_dc_ draws through that view.
// Resizing form_ later would leave the view dangling. The callback holds `this`, so the window
// must stay where it was built.
SdlWindow::SdlWindow(const WindowProperties& properties, TextRenderer& text, widgets::Rect rect)
    : window_(MakeWindow(properties, rect)),
      font_(properties.font),
      text_(text),
      screen_(rect.width, rect.height),
      form_(static_cast<std::size_t>(rect.width) * rect.height, widgets::kButtonFace),
      form_view_{form_.data(), rect.width, rect.height, rect.width},
      client_dc_(raster::CreateSurfaceDC(form_view_, [this](raster::Rect r) { reveal_form(r); })) {
    set_icon(properties.icon);
}

void SdlWindow::set_icon(StoredPicture icon) {
    if (icon.empty()) return;
    // Needs client_dc_, so the icon can only be set from the constructor's body, once the members
    // exist.
    const UniqueBitmap bitmap(raster::LoadBmpFile(client_dc_.get(), icon));
    if (!bitmap)
        throw RuntimeError("window icon: its stored picture is not a BMP file that can be read");
    // The surface is declared after the bitmap whose pixels it wraps, so it is destroyed first.
    // SDL keeps its own copy of the icon.
    const SurfacePtr surface = WrapPixels(raster::BitmapPixels(bitmap.get()));
    SDL_SetWindowIcon(window_.get(), surface.get());
}

PushButton& SdlWindow::add_push_button(const PushButtonProperties& properties) {
    // The caption becomes ink once, here, in the window's font; a label brings its own font.
    return Keep(controls_, std::make_unique<SdlPushButton>(
                               widgets::PixelRect(properties.rect), properties.tab_index,
                               text_.render(font_, properties.caption)));
}

Label& SdlWindow::add_label(const LabelProperties& properties) {
    return Keep(labels_, std::make_unique<SdlLabel>(
                             widgets::PixelRect(properties.rect),
                             text_.render(properties.font, properties.caption), properties.border));
}

PictureArea& SdlWindow::add_picture_area(const PictureAreaProperties& properties) {
    return Keep(controls_, std::make_unique<SdlPictureArea>(properties, screen_));
}

Timer& SdlWindow::add_timer(const TimerProperties& properties) {
    return Keep(timers_, std::make_unique<SdlTimer>(properties));
}

int SdlWindow::run() {
    if (on_load) on_load();
    // Load may already have called end(); the window is then never shown.
    if (ended_) return 0;
    show();
    SDL_Event event;
    while (!ended_) {
        // Queued input goes first, so a redraw waits until the queue is empty and a burst of
        // exposures costs one redraw.
        if (SDL_PollEvent(&event) == 1) {
            dispatch(event);
        } else if (needs_redraw_) {
            redraw_all();
            present();
            // Comes after present(), so that the timers count from a frame that has been handed to
            // the screen.
            start_timers();
        } else {
            fire_due_timers();
            // A tick may have ended the program; waiting for another event would then hold up the
            // exit.
            if (!ended_ && WaitEventUntil(next_deadline(), event)) dispatch(event);
        }
        present();
    }
    return 0;
}

void SdlWindow::show() {
    SDL_ShowWindow(window_.get());
    // Some window managers give no focus to a window without a taskbar button.
    SDL_RaiseWindow(window_.get());
    SDL_SetWindowInputFocus(window_.get());
    // Chosen before the first redraw, which draws the focused control differently.
    focus_ = widgets::FirstTabStop(tab_stops());
    // Asks for the first frame directly, without relying on SDL to report an exposure.
    needs_redraw_ = true;
}

void SdlWindow::dispatch(const SDL_Event& event) {
    switch (event.type) {
        case SDL_WINDOWEVENT:
            on_window_event(event.window);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            on_mouse_button(event.button);
            break;
        case SDL_MOUSEMOTION:
            on_mouse_motion(event.motion);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            on_key(event.key);
            break;
        default:  // SDL_QUIT too: only the program's own buttons end it
            break;
    }
}

void SdlWindow::on_window_event(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_EXPOSED:
            needs_redraw_ = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // The release of Space may go to another window, so the button comes up here without a
            // click.
            if (key_held_) press(std::exchange(key_held_, nullptr), false);
            break;
        default:
            break;
    }
}

void SdlWindow::on_mouse_button(const SDL_MouseButtonEvent& event) {
    if (event.button != SDL_BUTTON_LEFT) return;
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        // A press on the bare form stores null, and the matching release then does nothing.
        mouse_held_ = control_at(event.x, event.y);
        if (!mouse_held_) return;
        // The focus is kept as an index, so the pointer is turned back into one. The search cannot
        // fail, because control_at() returns only elements of controls_.
        const auto held =
            std::find_if(controls_.begin(), controls_.end(),
                         [this](const auto& control) { return control.get() == mouse_held_; });
        move_focus(static_cast<std::size_t>(held - controls_.begin()));
        if (mouse_held_->is_push_button()) press(mouse_held_, true);
        return;
    }
    // Cleared before click() runs the handler, so the handler finds no control still held.
    Control* released = std::exchange(mouse_held_, nullptr);
    if (!released) return;
    if (released->is_push_button()) press(released, false);
    // Only a release over the control that took the press is a click; dragging off it first
    // cancels. This holds for picture areas as well as buttons.
    if (widgets::Contains(released->bounds(), event.x, event.y)) released->click();
}

void SdlWindow::on_mouse_motion(const SDL_MouseMotionEvent& event) {
    if (!mouse_held_ || !mouse_held_->is_push_button()) return;
    // A held button shows pressed only while the pointer is over it.
    press(mouse_held_, widgets::Contains(mouse_held_->bounds(), event.x, event.y));
}

void SdlWindow::on_key(const SDL_KeyboardEvent& event) {
    // Shift is left out on purpose of this test: Shift+Space still presses a button, Ctrl+Space
    // does not.
    const bool plain = (event.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) == 0;
    Control* target = focused();
    const bool on_button = plain && target && target->is_push_button();
    if (event.type == SDL_KEYUP) {
        // The release goes to the button that took the press, whatever modifiers are down by now.
        // If the focus has moved since, key_held_ is null and nothing is clicked.
        if (event.keysym.sym == SDLK_SPACE && key_held_) {
            Control* released = std::exchange(key_held_, nullptr);
            press(released, false);
            released->click();
        }
        return;
    }
    switch (event.keysym.sym) {
        case SDLK_TAB:
            move_focus(
                widgets::NextTabStop(tab_stops(), focus_, (event.keysym.mod & KMOD_SHIFT) != 0));
            break;
        case SDLK_SPACE:
            // Auto-repeat sends further key-downs while Space is held; only the first one presses.
            if (on_button && event.repeat == 0) {
                key_held_ = target;
                press(target, true);
            }
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            // Enter clicks as it goes down, unlike Space, so without the repeat test a held key
            // would click again and again.
            if (on_button && event.repeat == 0) target->click();
            break;
        default:  // nothing else answers the keyboard
            break;
    }
}

// Collects the timers that are due at one moment, then runs them in the order of their deadlines.
// A timer that falls due while the handlers run waits for the next turn of run(), which looks at
// the input first, so slow handlers cannot shut out the user.
void SdlWindow::fire_due_timers() {
    const auto now = Clock::now();
    std::vector<SdlTimer*> due;
    for (const auto& timer : timers_) {
        if (const auto deadline = timer->schedule().deadline(); deadline && *deadline <= now)
            due.push_back(timer.get());
    }
    // Stable, so equal deadlines keep the order in which the timers were added: deadlines of 30,
    // 10 and 10 ms run as second, third, first. Each deadline exists here, as no handler has run
    // since it was checked.
    std::stable_sort(due.begin(), due.end(), [](SdlTimer* a, SdlTimer* b) {
        return *a->schedule().deadline() < *b->schedule().deadline();
    });
    for (SdlTimer* timer : due) {
        if (ended_) return;
        // Asked again at the timer's turn, because an earlier handler may have switched it off.
        if (timer->schedule().take_tick(Clock::now()) && timer->on_tick) {
            timer->on_tick();
            // Shows what this tick drew before the next handler runs.
            present();
        }
    }
}

void SdlWindow::start_timers() {
    // What a user counts from: the window seen. Later calls change nothing.
    const auto now = Clock::now();
    for (const auto& timer : timers_) timer->schedule().start(now);
}

// Gives run() the moment to wake up at, or nothing when no timer has a deadline.
std::optional<Clock::time_point> SdlWindow::next_deadline() const {
    std::optional<Clock::time_point> earliest;
    for (const auto& timer : timers_) {
        const auto deadline = timer->schedule().deadline();
        if (deadline && (!earliest || *deadline < *earliest)) earliest = deadline;
    }
    return earliest;
}

// Builds the image from the bottom up: background, labels, a copy of the form onto the screen,
// then the visible controls in the order added, so later ones cover earlier ones.
void SdlWindow::redraw_all() {
    needs_redraw_ = false;
    widgets::FillRect(form_view_, widgets::Bounds(form_view_), widgets::kButtonFace);
    for (const auto& label : labels_) label->draw(form_view_);
    const raster::PixelView screen = screen_.view();
    widgets::CopyPixels(screen, 0, 0, form_view_);
    for (const auto& control : controls_) {
        if (control->visible()) control->draw(screen, control.get() == focused());
    }
    screen_.damage(widgets::Bounds(screen));
    // A second pass, so that every control is drawn before the first paint handler runs. A handler
    // may call end(), hence the test on each turn.
    for (const auto& control : controls_) {
        if (ended_) return;
        if (control->visible()) control->raise_paint();
    }
}

void SdlWindow::redraw(Control& control) {
    if (!control.visible()) return;
    control.draw(screen_.view(), &control == focused());
    screen_.damage(control.bounds());
}

// Called when something was drawn on the form through client_dc_. Copies the changed part to the
// screen pixel by pixel, leaving out pixels under a visible control, which would otherwise be
// painted over. The part is clipped to the screen first, as the index arithmetic below has no
// bounds check.
void SdlWindow::reveal_form(raster::Rect r) {
    const raster::PixelView screen = screen_.view();
    const widgets::Rect shown = widgets::Intersect(r, widgets::Bounds(screen));
    for (int y = shown.y; y < shown.y + shown.height; ++y) {
        for (int x = shown.x; x < shown.x + shown.width; ++x) {
            if (!control_at(x, y))
                screen.pixels[y * screen.stride + x] = form_view_.pixels[y * form_view_.stride + x];
        }
    }
    screen_.damage(shown);
}

void SdlWindow::present() {
    if (ended_) return;
    // Controls may keep an image off the screen; each brings its own up to date here, and only
    // those that changed add damage.
    for (const auto& control : controls_) {
        if (control->refresh(screen_.view())) screen_.damage(control->bounds());
    }
    screen_.present(window_.get());
}

Control* SdlWindow::control_at(int x, int y) const {
    // Searched backwards because the control added last lies on top.
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        if ((*it)->visible() && widgets::Contains((*it)->bounds(), x, y)) return it->get();
    }
    return nullptr;
}

// Hidden controls get an entry too, so that an index in this list is also an index in controls_;
// focus_ depends on that.
std::vector<widgets::TabStop> SdlWindow::tab_stops() const {
    std::vector<widgets::TabStop> stops;
    for (const auto& control : controls_)
        stops.push_back({control->tab_index(), control->visible()});
    return stops;
}

Control* SdlWindow::focused() const {
    return focus_ ? controls_[*focus_].get() : nullptr;
}

void SdlWindow::move_focus(std::optional<std::size_t> to) {
    if (to == focus_) return;
    // Taking the focus away from a button held by Space lets it up without a click.
    if (key_held_) press(std::exchange(key_held_, nullptr), false);
    // Read before focus_ changes, since focused() looks it up through focus_. The redraws must
    // come after the change, because redraw() asks focused() which look to draw.
    Control* before = focused();
    focus_ = to;
    // Only push buttons show the focus.
    if (before && before->is_push_button()) redraw(*before);
    if (Control* now = focused(); now && now->is_push_button()) redraw(*now);
}

void SdlWindow::press(Control* control, bool pressed) {
    if (control->set_pressed(pressed)) redraw(*control);
}

}  // namespace toolkit::sdl
