#include "dissolve/user32/native_window.h"

#include <windows.h>

#include <algorithm>
#include <utility>

#include "dissolve/runtime_error.h"
#include "dissolve/system/win32/win32_text.h"
#include "dissolve/user32/accessible_object.h"
#include "dissolve/user32/native_support.h"

namespace user32 {

// One child window: a push button, a label or a picture area.
struct NativeWindow::Control {
    NativeWindow* owner;
    int number;
    HWND hwnd = nullptr;
    int tab_index = 0;
    bool takes_focus = false;
    bool is_button = false;
    StoredDib picture{};  // picture areas only
    HDC dc = nullptr;     // picture areas only: their own context
    std::wstring accessible_name;  // picture areas only: what the picture shows
};

namespace {

constexpr const wchar_t* kWindowClass = L"QuadrelDissolveWindow";
constexpr const wchar_t* kPictureClass = L"QuadrelPictureArea";
constexpr int kFirstControlId = 100;  // clear of IDOK and IDCANCEL
constexpr int kProgramIcon = 1;       // the icon resource of both programs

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
        case WM_GETOBJECT:
            // A dialog named by its question, as screen readers announce it.
            return AnswerGetObject(hwnd, wparam, lparam,
                                   {window->accessible_name(), ROLE_SYSTEM_DIALOG});
        default:
            return DefWindowProcW(hwnd, message, wparam, lparam);
    }
}

void PaintPicture(NativeWindow::Control& picture) {
    PAINTSTRUCT paint;
    DrawStoredPicture(BeginPaint(picture.hwnd, &paint), picture.picture);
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
    if (RegisterClassExW(&window_class) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        throw RuntimeError("window: its class cannot be registered: " +
                           SystemErrorText(GetLastError()));
}

HICON ProgramIcon() {
    return static_cast<HICON>(LoadImageW(ProgramInstance(), MAKEINTRESOURCEW(kProgramIcon),
                                         IMAGE_ICON, 32, 32, LR_DEFAULTCOLOR));
}

}  // namespace

NativeWindow::NativeWindow(const std::string& title, const std::string& accessible_name,
                           PixelRect rect, const FontChoice& button_font, WindowEvents events)
    : events_(std::move(events)), accessible_name_(WideFromUtf8(accessible_name)) {
    const HICON icon = ProgramIcon();
    RegisterClass(kWindowClass, WindowProcedure, icon);
    RegisterClass(kPictureClass, PictureProcedure, nullptr);
    // A tool window has no taskbar button; WS_POPUP alone has no frame.
    hwnd_ = CreateWindowExW(WS_EX_TOOLWINDOW, kWindowClass, WideFromUtf8(title).c_str(),
                            WS_POPUP | WS_CLIPCHILDREN, rect.left, rect.top, rect.width,
                            rect.height, nullptr, nullptr, ProgramInstance(), this);
    if (hwnd_ == nullptr)
        throw RuntimeError("window \"" + title +
                           "\": it cannot be made: " + SystemErrorText(GetLastError()));
    if (icon != nullptr) SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    dc_ = GetDC(hwnd_);
    fonts_.push_back(CreateFontAtScreenDpi(button_font));
}

// The process ends without destroying the window (EndProcessNow); this
// serves a window that never ran. Its fonts live as long as the process.
NativeWindow::~NativeWindow() {
    if (hwnd_ != nullptr) DestroyWindow(hwnd_);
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
    control.hwnd = CreateWindowExW(ex_style, window_class, WideFromUtf8(text).c_str(),
                                   WS_CHILD | style, rect.left, rect.top, rect.width, rect.height,
                                   hwnd_, reinterpret_cast<HMENU>(id), ProgramInstance(), &control);
    if (control.hwnd == nullptr)
        throw RuntimeError("window: its control \"" + text +
                           "\" cannot be made: " + SystemErrorText(GetLastError()));
    return control.hwnd;
}

int NativeWindow::add_button(PixelRect rect, const std::string& caption, int tab_index) {
    Control& button = add_control(tab_index, true, true);
    // Each control a group of its own, so that the arrow keys move nothing.
    create_child(L"BUTTON", caption, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON, 0, rect,
                 button);
    SendMessageW(button.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.front()), FALSE);
    return button.number;
}

int NativeWindow::add_label(PixelRect rect, const std::string& caption, const FontChoice& font,
                            bool border) {
    Control& label = add_control(0, false, false);
    create_child(L"STATIC", caption, WS_VISIBLE | SS_CENTER | (border ? WS_BORDER : 0), 0, rect,
                 label);
    fonts_.push_back(CreateFontAtScreenDpi(font));
    SendMessageW(label.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.back()), FALSE);
    return label.number;
}

int NativeWindow::add_picture(PixelRect rect, StoredDib picture, int tab_index, bool visible,
                              const std::string& accessible_name) {
    Control& area = add_control(tab_index, visible, false);
    area.picture = picture;
    area.accessible_name = WideFromUtf8(accessible_name);
    create_child(kPictureClass, "", (visible ? WS_VISIBLE : 0) | WS_TABSTOP | WS_GROUP,
                 WS_EX_CLIENTEDGE, rect, area);
    area.dc = GetDC(area.hwnd);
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

void NativeWindow::show() {
    put_in_tab_order();
    ShowWindow(hwnd_, SW_SHOWNORMAL);
    SetForegroundWindow(hwnd_);
    if (focus_ != nullptr) SetFocus(focus_);
    UpdateWindow(hwnd_);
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
    if (!active) {
        if (control_of(GetFocus()) != nullptr) focus_ = GetFocus();
        return;
    }
    on_focus();
}

void NativeWindow::on_focus() {
    if (focus_ != nullptr) SetFocus(focus_);
}

void NativeWindow::on_picture_click(const Control& picture) {
    raise(events_.clicked, picture.number);
}

void NativeWindow::on_picture_painted(const Control& picture) {
    raise(events_.painted, picture.number);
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
