/*
 * Runs one window whose labels and controls are drawn into a single surface. Events, queued clicks
 * and timers call handlers; what they change is gathered in the surface as pixels and damage, and
 * present() sends the damaged rectangle to the native window. A control's index in controls_ is
 * also its index in the tab stops, the focus and the accessible nodes, so controls are appended
 * and not reordered. A handler can end the window while it runs, so ended_ is tested again before
 * further work.
 */
#include "dissolve/soft/soft_window.h"

#include <algorithm>
#include <string>
#include <utility>

#include "dissolve/runtime_error.h"
#include "dissolve/soft/layout.h"
#include "dissolve/soft/screen_fit.h"
#include "dissolve/soft/soft_picture_area.h"
#include "dissolve/soft/soft_push_button.h"
#include "dissolve/widgets/colors.h"

namespace toolkit {

namespace {

// Hands `item` to `owner` and returns it as the type it was made as.
template <typename Owned, typename Item>
Item& Keep(std::vector<std::unique_ptr<Owned>>& owner, std::unique_ptr<Item> item) {
    // Taken before the move empties `item`. The object itself stays where it is when the vector
    // grows, so the reference holds.
    Item& kept = *item;
    owner.push_back(std::move(item));
    return kept;
}

raster::UniqueBitmap LoadIcon(HDC dc, StoredPicture icon) {
    // An empty picture means a window without an icon; only one that is present but unreadable is
    // an error.
    if (icon.empty()) return nullptr;
    raster::UniqueBitmap bitmap(raster::LoadBmpFile(dc, icon));
    if (!bitmap) throw RuntimeError("The window's icon is not a BMP file that can be read.");
    return bitmap;
}

std::unique_ptr<DisplayWindow> CreateNativeWindow(Display& display,
                                                  const WindowProperties& properties,
                                                  widgets::Rect rect) {
    // The icon's bitmap is freed on return, so the pixels handed to the display are valid only
    // during create_window.
    const raster::UniqueDc icon_dc(raster::CreateMemoryDC());
    const raster::UniqueBitmap icon = LoadIcon(icon_dc.get(), properties.icon);
    return display.create_window(
        {WindowRole::Main, properties.title, rect, raster::BitmapPixels(icon.get())});
}

AccessibleNode NodeOf(AccessibleRole role, const std::string& name, const Control& control) {
    return {role, name, control.bounds(), control.visible(), control.visible()};
}

}  // namespace

// The initialisers build on each other: FitScale may lower the display's scale, rect_ is computed
// with the result, the native window takes rect_, and surface_ wraps that window's canvas. The
// members have to be declared in this order.
SoftWindow::SoftWindow(Display& display, const WindowProperties& properties)
    : display_(display),
      scale_(
          FitScale(display, PixelRect(properties.rect).width, PixelRect(properties.rect).height)),
      font_(properties.font),
      rect_(PlaceOnScreen(widgets::Scale(PixelRect(properties.rect), scale_), display.screen())),
      native_(CreateNativeWindow(display, properties, rect_)),
      surface_(native_->canvas()),
      client_dc_(raster::CreateDeferredSurfaceDC([this] { return make_form(); },
                                                 [this](raster::Rect r) { reveal_form(r); })),
      accessible_name_(properties.accessible_name) {}

PushButton& SoftWindow::add_push_button(const PushButtonProperties& properties) {
    auto& button = Keep(
        controls_, std::make_unique<SoftPushButton>(
                       widgets::Scale(PixelRect(properties.rect), scale_), properties.tab_index,
                       display_.render_text(font_, properties.caption), scale_));
    // Pushed in step with controls_, since queue_click takes a node's number as an index into
    // controls_.
    control_nodes_.push_back(NodeOf(AccessibleRole::PushButton, properties.caption, button));
    return button;
}

Label& SoftWindow::add_label(const LabelProperties& properties) {
    const widgets::Rect bounds = widgets::Scale(PixelRect(properties.rect), scale_);
    label_nodes_.push_back({AccessibleRole::Label, properties.caption, bounds, false, true});
    return Keep(labels_, std::make_unique<SoftLabel>(
                             bounds, display_.render_text(properties.font, properties.caption),
                             properties.border, scale_));
}

PictureArea& SoftWindow::add_picture_area(const PictureAreaProperties& properties) {
    auto& area = Keep(controls_, std::make_unique<SoftPictureArea>(properties, surface_, scale_));
    control_nodes_.push_back(NodeOf(AccessibleRole::Picture, properties.accessible_name, area));
    return area;
}

Timer& SoftWindow::add_timer(const TimerProperties& properties) {
    return timers_.add(properties);
}

// Each turn waits for an event or the next timer deadline, then runs queued clicks and due timers.
// Each of these steps returns early once the window has ended.
int SoftWindow::run() {
    start();
    while (!ended_) {
        if (const auto event = native_->wait_event(next_deadline())) handle(*event);
        run_queued_clicks();
        fire_due_timers();
    }
    return 0;
}

void SoftWindow::start() {
    // Until started_ is set, present() does nothing, so drawing done in on_load waits for the
    // first frame. If on_load ends the window, it is never shown.
    if (on_load) on_load();
    if (ended_) return;
    focus_ = FirstTabStop(tab_stops());
    // Drawn and presented before it is shown: the window appears whole.
    redraw(widgets::Bounds(surface_.view()));
    started_ = true;
    present();
    // What a user counts from: the window seen, not the round trips that
    // follow its first expose.
    timers_.start(native_->show());
    // After the first frame, so that a screen reader never delays it.
    native_->expose_accessible(accessible_tree(), *this);
}

AccessibleTree SoftWindow::accessible_tree() const {
    AccessibleTree tree{accessible_name_, rect_, control_nodes_};
    // Labels follow the controls so that control nodes keep their indices: with three controls,
    // node 3 is the first label.
    tree.nodes.insert(tree.nodes.end(), label_nodes_.begin(), label_nodes_.end());
    return tree;
}

// Only records the click; run() carries it out on its own turn. A number outside the controls,
// such as a label's node, is ignored.
void SoftWindow::queue_click(int node) {
    if (node >= 0 && static_cast<std::size_t>(node) < controls_.size())
        queued_clicks_.push_back(static_cast<std::size_t>(node));
}

void SoftWindow::run_queued_clicks() {
    // The queue is emptied before the first click, so clicks queued by a handler wait for the next
    // turn and do not disturb this loop.
    for (const std::size_t index : std::exchange(queued_clicks_, {})) {
        if (ended_) return;
        controls_[index]->click();
        present();
    }
}

void SoftWindow::handle(const InputEvent& event) {
    if (ended_) return;
    if (const auto* key = std::get_if<KeyEvent>(&event)) {
        on_key(*key);
    } else if (const auto* pointer = std::get_if<PointerEvent>(&event)) {
        on_pointer(*pointer);
    } else if (const auto* expose = std::get_if<ExposeEvent>(&event)) {
        redraw(expose->area);
    } else if (const auto* focus = std::get_if<FocusEvent>(&event)) {
        // The release of Space may go to another window, so the button is let up now without a
        // click. With key_held_ null, a late release does nothing.
        if (!focus->gained && key_held_) press(std::exchange(key_held_, nullptr), false);
        active_ = focus->gained;
        native_->accessible_state_changed();
    }
    // Every kind of event ends here, so the helpers above only draw into the surface and leave
    // sending to this call.
    present();
}

void SoftWindow::on_pointer(const PointerEvent& event) {
    switch (event.kind) {
        case PointerEvent::Kind::Press: {
            mouse_held_ = control_at(event.x, event.y);
            if (!mouse_held_) return;
            // control_at returned a member of controls_, so the search succeeds and gives the
            // index that the focus is kept by.
            const auto held =
                std::find_if(controls_.begin(), controls_.end(),
                             [this](const auto& control) { return control.get() == mouse_held_; });
            // Comes before the press, because moving the focus lets up a button still held with
            // Space. A picture area takes the focus here too.
            move_focus(static_cast<std::size_t>(held - controls_.begin()));
            if (mouse_held_->is_push_button()) press(mouse_held_, true);
            return;
        }
        case PointerEvent::Kind::Release: {
            // Cleared before click() so that the handler runs with no button held.
            Control* released = std::exchange(mouse_held_, nullptr);
            if (!released) return;
            if (released->is_push_button()) press(released, false);
            // Letting go outside the bounds cancels the click.
            if (widgets::Contains(released->bounds(), event.x, event.y)) released->click();
            return;
        }
        case PointerEvent::Kind::Motion:
            // A held button shows pressed only while the pointer is over it.
            if (mouse_held_ && mouse_held_->is_push_button())
                press(mouse_held_, widgets::Contains(mouse_held_->bounds(), event.x, event.y));
            return;
    }
}

void SoftWindow::on_key(const KeyEvent& event) {
    Control* target = focused();
    const bool on_button = !event.other_modifiers && target && target->is_push_button();
    if (!event.pressed) {
        // Tested without on_button, so a modifier pressed while Space is down cannot leave the
        // button stuck.
        if (event.key == Key::Space && key_held_) {
            Control* released = std::exchange(key_held_, nullptr);
            press(released, false);
            released->click();
        }
        return;
    }
    switch (event.key) {
        case Key::Tab:
            move_focus(NextTabStop(tab_stops(), focus_, event.shift));
            break;
        case Key::Space:
            // Repeats are ignored: after Tab with Space still down, the next one would otherwise
            // press the newly focused button.
            if (on_button && !event.repeat) {
                key_held_ = target;
                press(target, true);
            }
            break;
        case Key::Enter:
            // Enter clicks on the way down, Space on release. Without the repeat test, holding
            // Enter would click again and again.
            if (on_button && !event.repeat) target->click();
            break;
        default:  // nothing else answers the keyboard
            break;
    }
}

void SoftWindow::fire_due_timers() {
    if (ended_) return;
    // The callback presents what the timers' handlers drew, and its false result reports that the
    // window has ended.
    timers_.fire_due([this] {
        present();
        return !ended_;
    });
}

std::optional<TimePoint> SoftWindow::next_deadline() const {
    return timers_.next_deadline();
}

// Rebuilds part of the window's image from the form up, then raises on_paint over the finished
// picture. The area is clipped first, and an empty one does nothing. The result is only marked as
// damage; the caller presents it.
void SoftWindow::redraw(widgets::Rect area) {
    area = widgets::Intersect(area, widgets::Bounds(surface_.view()));
    if (widgets::IsEmpty(area)) return;
    if (area.width == rect_.width && area.height == rect_.height) {
        // The whole window: drawn in place, without a second window-sized
        // image beside it.
        const raster::PixelView form = form_ ? form_->view() : surface_.view();
        draw_form(form, area);
        if (form_) widgets::CopyScaled(surface_.view(), 0, 0, form, area, 1);
        draw_controls(surface_.view(), area);
    } else {
        // The whole window drawn afresh aside, of which only `area` is taken.
        Surface fresh(rect_.width, rect_.height, widgets::kButtonFace);
        draw_form(fresh.view(), area);
        if (form_) widgets::CopyScaled(form_->view(), 0, 0, fresh.view(), area, 1);
        draw_controls(fresh.view(), area);
        widgets::CopyScaled(surface_.view(), 0, 0, fresh.view(), area, 1);
    }
    surface_.damage(area);
    for (const auto& control : controls_) {
        // An on_paint handler may have ended the window, and the remaining areas are then not
        // painted.
        if (ended_) return;
        if (control->visible() && !widgets::IsEmpty(widgets::Intersect(control->bounds(), area)))
            control->raise_paint();
    }
}

// Called for the client device context. Until then form_ is empty and the form is drawn straight
// onto the window's image; afterwards redraw() takes the form from here.
raster::PixelView SoftWindow::make_form() {
    form_.emplace(rect_.width, rect_.height, widgets::kButtonFace);
    draw_form(form_->view(), widgets::Bounds(form_->view()));
    return form_->view();
}

// The form as it is drawn afresh: the background and the labels.
void SoftWindow::draw_form(raster::PixelView form, widgets::Rect area) {
    widgets::FillRect(form, area, widgets::kButtonFace);
    for (const auto& label : labels_) label->draw(form);
}

// Later controls are drawn over earlier ones, the order control_at relies on. restore() comes
// before draw() because draw() copies the inner image that restore() has just put right.
void SoftWindow::draw_controls(raster::PixelView screen, widgets::Rect area) {
    for (const auto& control : controls_) {
        if (!control->visible()) continue;
        control->restore(area);
        control->draw(screen, control.get() == focused());
    }
}

// For a change of state within the same bounds: the form beneath is not drawn again, and a later
// present() is needed to show the result.
void SoftWindow::redraw(Control& control) {
    if (!control.visible()) return;
    control.draw(surface_.view(), &control == focused());
    surface_.damage(control.bounds());
}

// Copies what was drawn on the client device context to the window's image, pixel by pixel,
// skipping those under a visible control so that such drawing stays behind the controls.
void SoftWindow::reveal_form(raster::Rect r) {
    const raster::PixelView screen = surface_.view();
    const raster::PixelView form = form_->view();
    // Drawing may reach past the window's edge; the clip keeps the loop within both images, which
    // have the same size.
    const widgets::Rect shown = widgets::Intersect(r, widgets::Bounds(screen));
    for (int y = shown.y; y < shown.y + shown.height; ++y) {
        for (int x = shown.x; x < shown.x + shown.width; ++x) {
            if (!control_at(x, y))
                screen.pixels[y * screen.stride + x] = form.pixels[y * form.stride + x];
        }
    }
    surface_.damage(shown);
}

void SoftWindow::present() {
    if (ended_ || !started_) return;
    // Drawing into a persistent image raises no damage of its own. It is noticed here, where
    // refresh() compares the image with the one last drawn.
    for (const auto& control : controls_) {
        if (control->refresh(surface_.view())) surface_.damage(control->bounds());
    }
    const widgets::Rect changed = surface_.take_damage();
    if (!widgets::IsEmpty(changed)) native_->present(changed);
}

// Searched from the last control back, so where two overlap the one drawn on top is found. Hidden
// controls are passed over.
Control* SoftWindow::control_at(int x, int y) const {
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        if ((*it)->visible() && widgets::Contains((*it)->bounds(), x, y)) return it->get();
    }
    return nullptr;
}

// Hidden controls get an entry too; leaving them out would shift the indices that focus_ uses for
// controls_.
std::vector<TabStop> SoftWindow::tab_stops() const {
    std::vector<TabStop> stops;
    for (const auto& control : controls_)
        stops.push_back({control->tab_index(), control->visible()});
    return stops;
}

Control* SoftWindow::focused() const {
    return focus_ ? controls_[*focus_].get() : nullptr;
}

// An empty `to` leaves nothing focused. A button held with Space is let up without a click, since
// its release would come after the focus has gone.
void SoftWindow::move_focus(std::optional<std::size_t> to) {
    if (to == focus_) return;
    if (key_held_) press(std::exchange(key_held_, nullptr), false);
    Control* before = focused();
    // Set before the two redraws, which ask focused() whether to draw the focus rectangle: the old
    // button loses it and the new one gains it.
    focus_ = to;
    // Only push buttons show the focus.
    if (before && before->is_push_button()) redraw(*before);
    if (Control* now = focused(); now && now->is_push_button()) redraw(*now);
    native_->accessible_state_changed();
}

// Pointer motion calls this again and again while a button is held, so an unchanged state costs no
// redraw.
void SoftWindow::press(Control* control, bool pressed) {
    if (control->set_pressed(pressed)) redraw(*control);
}

}  // namespace toolkit
