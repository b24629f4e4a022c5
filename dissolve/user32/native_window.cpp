#include "dissolve/user32/native_window.h"

#include <windows.h>

#include <algorithm>
#include <utility>

#include "dissolve/gdi32/bound_objects.h"
#include "dissolve/runtime_error.h"
#include "dissolve/system/win32/win32_text.h"
#include "dissolve/user32/accessible_object.h"
#include "dissolve/user32/native_support.h"
#include "dissolve/user32/place_keeper.h"
#include "dissolve/user32/scaled_drawing.h"

namespace user32 {

// One child window: a push button, a label or a picture area.
struct NativeWindow::Control {
    NativeWindow* owner;
    int number;
    HWND hwnd = nullptr;
    int tab_index = 0;
    bool takes_focus = false;
    bool is_button = false;
    std::wstring caption;
    // Buttons and labels drawn here when scaled: their font and border.
    HFONT font = nullptr;
    bool border = false;
    PixelRect designed{};  // the designed rectangle, at 96 dpi
    // Picture areas only: the stored picture, the context the dissolve
    // paints on, and the window's own. The first is a designed-size image,
    // presented onto the second in one copy, stretched when scaled: Wine
    // blends a step on its target in several passes, and the screen may
    // take the window's image between two of them.
    StoredDib picture{};
    HDC dc = nullptr;
    HDC screen_dc = nullptr;
    std::wstring accessible_name;  // picture areas only: what the picture shows
    bool is_picture() const { return dc != nullptr; }
};

namespace {

constexpr const wchar_t* kWindowClass = L"QuadrelDissolveWindow";
constexpr const wchar_t* kPictureClass = L"QuadrelPictureArea";
constexpr int kFirstControlId = 100;  // clear of IDOK and IDCANCEL
constexpr int kProgramIcon = 1;       // the icon resource of both programs
constexpr int kPictureEdge = 2;       // the sunken edge of a picture area

// The object a window belongs to, bound at WM_NCCREATE from the last
// argument of CreateWindowExW.
template <typename Owner>
Owner* Bind(HWND hwnd, UINT message, LPARAM lparam) {
    if (message == WM_NCCREATE) {
        auto* owner = static_cast<Owner*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
        return owner;
    }
    auto* owner = reinterpret_cast<Owner*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (message == WM_NCDESTROY) SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    return owner;
}

LRESULT CALLBACK WindowProcedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    NativeWindow* window = Bind<NativeWindow>(hwnd, message, lparam);
    if (window == nullptr) return DefWindowProcW(hwnd, message, wparam, lparam);
    if (PlaceKeeper* keeper = window->place_keeper()) {
        if (const auto answered = keeper->answer(message, wparam, lparam)) return *answered;
    }
    switch (message) {
        case WM_COMMAND:
            window->on_command(LOWORD(wparam), reinterpret_cast<HWND>(lparam));
            return 0;
        case WM_ACTIVATE:
            window->on_activate(LOWORD(wparam) != WA_INACTIVE);
            return 0;
        case WM_SETFOCUS:
            window->on_focus();
            return 0;
        case WM_CLOSE:  // only the program's own buttons end it
            return 0;
        case WM_ERASEBKGND:
            if (!window->first_frame_shown()) return 1;  // the first paint covers it all
            return DefWindowProcW(hwnd, message, wparam, lparam);
        case WM_PAINT:
            window->on_paint();
            return 0;
        case WM_DRAWITEM:
            window->on_draw_item(*reinterpret_cast<const DRAWITEMSTRUCT*>(lparam));
            return TRUE;
        case WM_GETOBJECT:
            // A dialog named by its question, as screen readers announce it.
            return AnswerGetObject(hwnd, wparam, lparam,
                                   {window->accessible_name(), ROLE_SYSTEM_DIALOG});
        default:
            return DefWindowProcW(hwnd, message, wparam, lparam);
    }
}

// Puts the stored picture back into the area's image; the dissolve paints
// its step on it and presents it.
void PaintPicture(NativeWindow::Control& picture) {
    PAINTSTRUCT paint;
    BeginPaint(picture.hwnd, &paint);
    DrawStoredPicture(picture.dc, picture.picture);
    EndPaint(picture.hwnd, &paint);
}

LRESULT CALLBACK PictureProcedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* picture = Bind<NativeWindow::Control>(hwnd, message, lparam);
    if (picture == nullptr) return DefWindowProcW(hwnd, message, wparam, lparam);
    switch (message) {
        case WM_PAINT:
            PaintPicture(*picture);
            picture->owner->on_picture_painted(*picture);
            return 0;
        case WM_PRINTCLIENT:
            picture->owner->print_picture(*picture, reinterpret_cast<HDC>(wparam));
            return 0;
        case WM_ERASEBKGND:  // the picture covers it all
            return 1;
        case WM_LBUTTONDOWN:
            if (picture->takes_focus) SetFocus(hwnd);
            SetCapture(hwnd);
            return 0;
        case WM_LBUTTONUP: {
            if (GetCapture() != hwnd) return 0;
            ReleaseCapture();
            RECT inner;
            GetClientRect(hwnd, &inner);
            const POINT at{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
            if (PtInRect(&inner, at)) picture->owner->on_picture_click(*picture);
            return 0;
        }
        case WM_GETOBJECT:
            return AnswerGetObject(hwnd, wparam, lparam,
                                   {picture->accessible_name, ROLE_SYSTEM_GRAPHIC});
        default:
            return DefWindowProcW(hwnd, message, wparam, lparam);
    }
}

void RegisterClass(const wchar_t* name, WNDPROC procedure, HICON icon) {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    // Own contexts: the dissolve paints through them outside WM_PAINT.
    window_class.style = CS_OWNDC;
    window_class.lpfnWndProc = procedure;
    window_class.hInstance = ProgramInstance();
    window_class.hIcon = icon;
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    window_class.lpszClassName = name;
    if (RegisterClassExW(&window_class) != 0) return;
    const DWORD error = GetLastError();
    if (error != ERROR_CLASS_ALREADY_EXISTS)
        throw RuntimeError(
            Sentence("the window's class cannot be registered: " + SystemErrorText(error)));
}

HICON ProgramIcon() {
    return static_cast<HICON>(LoadImageW(ProgramInstance(), MAKEINTRESOURCEW(kProgramIcon),
                                         IMAGE_ICON, 32, 32, LR_DEFAULTCOLOR));
}

}  // namespace

NativeWindow::NativeWindow(const std::string& title, const std::string& accessible_name,
                           PixelRect rect, const FontChoice& button_font, WindowEvents events)
    : events_(std::move(events)),
      scale_(ScreenScale()),
      accessible_name_(WideFromUtf8(accessible_name)) {
    const HICON icon = ProgramIcon();
    RegisterClass(kWindowClass, WindowProcedure, icon);
    RegisterClass(kPictureClass, PictureProcedure, nullptr);
    // An owned window has no taskbar button, and Wine tells the window
    // manager it is a dialog, which it gives the keyboard when it appears;
    // a tool window is left out of the window switcher. WS_POPUP alone has
    // no frame.
    const PixelRect placed = scaled(rect);
    owner_ = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                             ProgramInstance(), nullptr);
    hwnd_ = CreateWindowExW(WS_EX_TOOLWINDOW, kWindowClass, WideFromUtf8(title).c_str(),
                            WS_POPUP | WS_CLIPCHILDREN, placed.left, placed.top, placed.width,
                            placed.height, owner_, nullptr, ProgramInstance(), this);
    if (hwnd_ == nullptr) {
        const DWORD error = GetLastError();
        throw RuntimeError(
            Sentence("the window \"" + title + "\" cannot be made: " + SystemErrorText(error)));
    }
    keeper_ = std::make_unique<PlaceKeeper>(hwnd_, placed);
    if (icon != nullptr) SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    dc_ = GetDC(hwnd_);
    if (scale_ > 1) LoadDesignedRasterFace();
    fonts_.push_back(CreateDesignedFont(button_font));
}

// The process ends without destroying the window (EndProcessNow); this
// serves a window that never ran, and one a run-time error ended, before
// its error box. That one is not hidden: under Wine without a window
// manager hiding waits 2 s for a manager's answer, and the box would wait
// as long. An empty region leaves nothing of it on the screen or under the
// pointer, unbound from this object, until the process ends. Its fonts
// live as long as the process.
NativeWindow::~NativeWindow() {
    if (!shown_) {
        DestroyWindow(owner_);  // and the window it owns
        return;
    }
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    for (const auto& control : controls_) SetWindowLongPtrW(control->hwnd, GWLP_USERDATA, 0);
    SetWindowRgn(hwnd_, CreateRectRgn(0, 0, 0, 0), FALSE);
}

NativeWindow::Control& NativeWindow::add_control(int tab_index, bool takes_focus, bool is_button) {
    auto control = std::make_unique<Control>();
    control->owner = this;
    control->number = static_cast<int>(controls_.size());
    control->tab_index = tab_index;
    control->takes_focus = takes_focus;
    control->is_button = is_button;
    controls_.push_back(std::move(control));
    return *controls_.back();
}

HWND NativeWindow::create_child(const wchar_t* window_class, const std::string& text,
                                unsigned long style, unsigned long ex_style, PixelRect rect,
                                Control& control) {
    const auto id = static_cast<UINT_PTR>(kFirstControlId + control.number);
    control.designed = rect;
    control.caption = WideFromUtf8(text);
    const PixelRect placed = scaled(rect);
    control.hwnd =
        CreateWindowExW(ex_style, window_class, control.caption.c_str(), WS_CHILD | style,
                        placed.left, placed.top, placed.width, placed.height, hwnd_,
                        reinterpret_cast<HMENU>(id), ProgramInstance(), &control);
    if (control.hwnd == nullptr) {
        const DWORD error = GetLastError();
        throw RuntimeError(Sentence("the window's control \"" + text +
                                    "\" cannot be made: " + SystemErrorText(error)));
    }
    return control.hwnd;
}

int NativeWindow::add_button(PixelRect rect, const std::string& caption, int tab_index) {
    Control& button = add_control(tab_index, true, true);
    button.font = fonts_.front();
    // Each control a group of its own, so that the arrow keys move nothing.
    create_child(L"BUTTON", caption,
                 WS_VISIBLE | WS_TABSTOP | WS_GROUP | (scale_ > 1 ? BS_OWNERDRAW : BS_PUSHBUTTON),
                 0, rect, button);
    SendMessageW(button.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(button.font), FALSE);
    return button.number;
}

int NativeWindow::add_label(PixelRect rect, const std::string& caption, const FontChoice& font,
                            bool border) {
    Control& label = add_control(0, false, false);
    fonts_.push_back(CreateDesignedFont(font));
    label.font = fonts_.back();
    label.border = border;
    const unsigned long style = scale_ > 1 ? SS_OWNERDRAW : SS_CENTER | (border ? WS_BORDER : 0);
    create_child(L"STATIC", caption, WS_VISIBLE | style, 0, rect, label);
    SendMessageW(label.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(label.font), FALSE);
    return label.number;
}

int NativeWindow::add_picture(PixelRect rect, StoredDib picture, int tab_index, bool visible,
                              const std::string& accessible_name) {
    Control& area = add_control(tab_index, visible, false);
    area.picture = picture;
    area.accessible_name = WideFromUtf8(accessible_name);
    const unsigned long style = (visible ? WS_VISIBLE : 0) | WS_TABSTOP | WS_GROUP;
    const PixelRect inner{rect.left + kPictureEdge, rect.top + kPictureEdge,
                          rect.width - 2 * kPictureEdge, rect.height - 2 * kPictureEdge};
    if (scale_ == 1) {
        create_child(kPictureClass, "", style, WS_EX_CLIENTEDGE, rect, area);
    } else {
        // The edge is drawn by the window (on_paint); the area is what it encloses.
        create_child(kPictureClass, "", style, 0, inner, area);
        area.designed = rect;  // the outer rectangle, as for an unscaled area
    }
    area.screen_dc = GetDC(area.hwnd);
    const PersistentImage image = CreatePersistentImage(inner.width, inner.height);
    gdi32::SelectBound(image.dc, image.bitmap);
    area.dc = image.dc;
    DrawStoredPicture(area.dc, picture);  // whatever is presented first
    return area.number;
}

HDC NativeWindow::dc() const {
    return dc_;
}

HDC NativeWindow::picture_dc(int control) const {
    return controls_[static_cast<std::size_t>(control)]->dc;
}

// IsDialogMessageW follows the children's z-order: the first in tab order
// on top, ties in the order added.
void NativeWindow::put_in_tab_order() {
    std::vector<Control*> order;
    for (const auto& control : controls_) order.push_back(control.get());
    std::stable_sort(order.begin(), order.end(), [](const Control* a, const Control* b) {
        return a->tab_index < b->tab_index;
    });
    for (Control* control : order)
        SetWindowPos(control->hwnd, HWND_BOTTOM, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW);
    const auto first = std::find_if(order.begin(), order.end(),
                                    [](const Control* control) { return control->takes_focus; });
    focus_ = first == order.end() ? nullptr : (*first)->hwnd;
}

// Shown without painting; the first paint, once the focus is placed,
// composes the whole window at once (paint_first_frame).
void NativeWindow::show() {
    shown_ = true;
    put_in_tab_order();
    SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0,
                 SWP_SHOWWINDOW | SWP_NOREDRAW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    SetForegroundWindow(hwnd_);
    if (focus_ != nullptr) SetFocus(focus_);
    RedrawWindow(hwnd_, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    rethrow_pending();
}

void NativeWindow::dispatch_until(std::optional<Clock::time_point> deadline) {
    DWORD timeout = INFINITE;
    if (deadline) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - Clock::now());
        timeout = static_cast<DWORD>(std::max<std::int64_t>(left.count(), 0));
    }
    MsgWaitForMultipleObjectsEx(0, nullptr, timeout, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (!IsDialogMessageW(hwnd_, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        remember_focus();
        rethrow_pending();
        // Due timers go first.
        if (deadline && Clock::now() >= *deadline) return;
    }
}

NativeWindow::Control* NativeWindow::control_of(HWND hwnd) const {
    for (const auto& control : controls_) {
        if (control->hwnd == hwnd) return control.get();
    }
    return nullptr;
}

PixelRect NativeWindow::scaled(PixelRect rect) const {
    return {rect.left * scale_, rect.top * scale_, rect.width * scale_, rect.height * scale_};
}

void NativeWindow::present_pictures() {
    for (const auto& control : controls_) {
        if (!control->is_picture() || !IsWindowVisible(control->hwnd)) continue;
        const int width = control->designed.width - 2 * kPictureEdge;
        const int height = control->designed.height - 2 * kPictureEdge;
        StretchBlt(control->screen_dc, 0, 0, width * scale_, height * scale_, control->dc, 0, 0,
                   width, height, SRCCOPY);
    }
}

// The window's own face is its class brush; scaled, it also carries the
// picture areas' edges.
void NativeWindow::on_paint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd_, &paint);
    if (first_frame_shown_) {
        draw_scaled_edges(dc);
    } else {
        paint_first_frame();
        first_frame_shown_ = true;
    }
    EndPaint(hwnd_, &paint);
}

void NativeWindow::draw_scaled_edges(HDC dc) const {
    if (scale_ == 1) return;  // the areas' own client edges
    for (const auto& control : controls_) {
        if (!control->is_picture() || !IsWindowVisible(control->hwnd)) continue;
        const PixelRect& outer = control->designed;
        DrawScaled(dc, outer.left * scale_, outer.top * scale_, outer.width, outer.height, scale_,
                   [&](HDC designed) {
                       DrawSunkenEdge(designed, {0, 0, outer.width, outer.height});
                   });
    }
}

// The window's first frame, with every control in it, composed apart and
// put on the screen in one copy: painted control by control, the screen
// would show the controls black for a frame or more, until each had painted.
void NativeWindow::paint_first_frame() {
    RECT client;
    GetClientRect(hwnd_, &client);
    // A context that does not leave out the children: the frame covers them.
    HDC screen = GetDCEx(hwnd_, nullptr, DCX_CACHE);
    {
        const MemoryImage frame(screen, client.right, client.bottom);
        draw_scaled_edges(frame.dc());
        for (const auto& control : controls_) {
            if (IsWindowVisible(control->hwnd)) print_control(frame.dc(), *control);
        }
        frame.copy_to(screen, 0, 0);
    }
    ReleaseDC(hwnd_, screen);
    // The frame shows the buttons and labels as they are. Painted again, each
    // is erased before it is drawn, and under load Wine puts the surface on
    // the screen between the two. The pictures still paint: the dissolve
    // starts from their first paint.
    for (const auto& control : controls_) {
        if (!control->is_picture())
            RedrawWindow(control->hwnd, nullptr, nullptr, RDW_VALIDATE | RDW_NOERASE | RDW_NOFRAME);
    }
}

// Draws `control` into the window's `frame` where it lies: its edge or
// border, which WM_PRINTCLIENT leaves out, then its client area.
void NativeWindow::print_control(HDC frame, const Control& control) const {
    RECT outer;
    GetWindowRect(control.hwnd, &outer);
    MapWindowPoints(HWND_DESKTOP, hwnd_, reinterpret_cast<POINT*>(&outer), 2);
    const LONG_PTR ex_style = GetWindowLongPtrW(control.hwnd, GWL_EXSTYLE);
    const LONG_PTR style = GetWindowLongPtrW(control.hwnd, GWL_STYLE);
    if ((ex_style & WS_EX_CLIENTEDGE) != 0) DrawEdge(frame, &outer, EDGE_SUNKEN, BF_RECT);
    if ((style & WS_BORDER) != 0) FrameRect(frame, &outer, GetSysColorBrush(COLOR_WINDOWFRAME));
    RECT inner;
    GetClientRect(control.hwnd, &inner);
    POINT at{0, 0};
    MapWindowPoints(control.hwnd, hwnd_, &at, 1);
    const MemoryImage own(frame, inner.right, inner.bottom);
    SendMessageW(control.hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(own.dc()),
                 PRF_CLIENT | PRF_ERASEBKGND);
    own.copy_to(frame, at.x, at.y);
}

void NativeWindow::print_picture(const Control& picture, HDC dc) const {
    const int width = picture.designed.width - 2 * kPictureEdge;
    const int height = picture.designed.height - 2 * kPictureEdge;
    DrawScaled(dc, 0, 0, width, height, scale_,
               [&](HDC designed) { DrawStoredPicture(designed, picture.picture); });
}

void NativeWindow::on_draw_item(const DRAWITEMSTRUCT& item) {
    const Control* control = control_of(item.hwndItem);
    if (control == nullptr) return;
    const int width = control->designed.width;
    const int height = control->designed.height;
    DrawScaled(item.hDC, 0, 0, width, height, scale_, [&](HDC designed) {
        const RECT bounds{0, 0, width, height};
        if (control->is_button)
            DrawPushButton(designed, bounds, control->caption, control->font,
                           (item.itemState & ODS_SELECTED) != 0, (item.itemState & ODS_FOCUS) != 0);
        else
            DrawLabel(designed, bounds, control->caption, control->font, control->border);
    });
}

void NativeWindow::on_command(unsigned id, HWND from) {
    const Control* button = control_of(from);
    if (button != nullptr && button->is_button) {
        raise(events_.clicked, button->number);
        return;
    }
    // Enter on a focused push button comes as IDOK from IsDialogMessageW.
    // Enter and Escape anywhere else answer nothing.
    const Control* focused = control_of(GetFocus());
    if (id == IDOK && focused != nullptr && focused->is_button)
        raise(events_.clicked, focused->number);
}

void NativeWindow::on_activate(bool active) {
    if (active) on_focus();
}

// Kept as it moves rather than read when the window is deactivated: under
// Wine the focus may be gone by the time WM_ACTIVATE says so.
void NativeWindow::remember_focus() {
    if (control_of(GetFocus()) != nullptr) focus_ = GetFocus();
}

void NativeWindow::on_focus() {
    if (focus_ != nullptr) SetFocus(focus_);
}

void NativeWindow::on_picture_click(const Control& picture) {
    raise(events_.clicked, picture.number);
    present_pictures();
}

void NativeWindow::on_picture_painted(const Control& picture) {
    raise(events_.painted, picture.number);
    present_pictures();
}

// Exceptions do not cross the system's window procedures: one is kept
// until the dispatch returns, and no event is raised after it.
void NativeWindow::raise(const std::function<void(int)>& event, int control) {
    if (failed_ || !event) return;
    try {
        event(control);
    } catch (...) {
        pending_ = std::current_exception();
        failed_ = true;
    }
}

void NativeWindow::rethrow_pending() {
    if (pending_) std::rethrow_exception(std::exchange(pending_, nullptr));
}

}  // namespace user32
