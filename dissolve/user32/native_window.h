// The user32 side of the Windows build's windowing layer: one WS_POPUP
// window with real controls (BUTTON, STATIC, and a picture area class of our
// own), its keyboard rules and its message loop.
//
// This header is free of platform headers: the toolkit side that uses it
// includes dissolve/raster/gdi.h, whose types are our own and clash with
// windows.h. Handles pass between the two as the same opaque types.
#pragma once

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct HWND__;
struct HDC__;
struct HFONT__;
struct tagDRAWITEMSTRUCT;

namespace user32 {

class PlaceKeeper;

struct PixelRect {
    int left;
    int top;
    int width;
    int height;
};

struct FontChoice {
    std::string face;
    double points;
    bool bold;
};

// A stored picture as the raster layer's checked BMP reader found it: its
// DIB header with the colour table behind it (a BITMAPINFO), its bits, and
// its size.
struct StoredDib {
    const void* info;
    const void* bits;
    int width;
    int height;  // in rows, whichever way they are stored
};

// What the window reports, by the control's number (the order added, from 0).
struct WindowEvents {
    std::function<void(int control)> clicked;
    // A picture area was redrawn with its stored picture.
    std::function<void(int control)> painted;
};

class NativeWindow {
public:
    using Clock = std::chrono::steady_clock;

    // Made hidden; `rect` and every control's are designed for 96 dpi, and
    // the window scales them by the screen's whole factor. Throws
    // RuntimeError when the window cannot be made. `accessible_name` is what
    // the window asks or tells, as screen readers name it.
    NativeWindow(const std::string& title, const std::string& accessible_name, PixelRect rect,
                 const FontChoice& button_font, WindowEvents events);
    ~NativeWindow();
    NativeWindow(const NativeWindow&) = delete;
    NativeWindow& operator=(const NativeWindow&) = delete;

    int add_button(PixelRect rect, const std::string& caption, int tab_index);
    int add_label(PixelRect rect, const std::string& caption, const FontChoice& font, bool border);
    // `rect` is the outer size; the 2-pixel sunken edge lies inside it.
    // `accessible_name` says what the picture shows.
    int add_picture(PixelRect rect, StoredDib picture, int tab_index, bool visible,
                    const std::string& accessible_name);

    HDC__* dc() const;                     // the client area's own context
    HDC__* picture_dc(int control) const;  // the inner area's own context

    // Puts the controls in tab order, shows the window and paints it, and
    // gives the focus to the first visible control that takes it.
    void show();
    // Waits for messages and dispatches them until `deadline` (none: until
    // one message has come). An exception thrown by an event handler ends
    // the dispatch and is rethrown here; no event is raised after it.
    void dispatch_until(std::optional<Clock::time_point> deadline);
    // Puts what the dissolve painted on the visible picture areas' images on
    // the screen, stretched when scaled.
    void present_pictures();

    // For the window procedures.
    struct Control;
    void on_command(unsigned id, HWND__* from);
    void on_activate(bool active);
    void on_focus();
    PlaceKeeper* place_keeper() const { return keeper_.get(); }  // none while the window is made
    void on_paint();
    bool first_frame_shown() const { return first_frame_shown_; }
    void print_picture(const Control& picture, HDC__* dc) const;
    void on_draw_item(const tagDRAWITEMSTRUCT& item);
    void on_picture_click(const Control& picture);
    void on_picture_painted(const Control& picture);
    const std::wstring& accessible_name() const { return accessible_name_; }

private:
    Control& add_control(int tab_index, bool takes_focus, bool is_button);
    HWND__* create_child(const wchar_t* window_class, const std::string& text, unsigned long style,
                         unsigned long ex_style, PixelRect rect, Control& control);
    void raise(const std::function<void(int)>& event, int control);
    void rethrow_pending();
    Control* control_of(HWND__* hwnd) const;
    void put_in_tab_order();
    void remember_focus();
    PixelRect scaled(PixelRect rect) const;
    void draw_scaled_edges(HDC__* dc) const;
    void paint_first_frame();
    void print_control(HDC__* frame, const Control& control) const;

    WindowEvents events_;
    int scale_;
    std::wstring accessible_name_;
    HWND__* owner_ = nullptr;  // hidden, for no taskbar button
    HWND__* hwnd_ = nullptr;
    bool shown_ = false;
    HDC__* dc_ = nullptr;
    std::unique_ptr<PlaceKeeper> keeper_;  // made with the window, from its place
    std::vector<std::unique_ptr<Control>> controls_;
    std::vector<HFONT__*> fonts_;
    HWND__* focus_ = nullptr;  // the control that gets the focus back on activation
    std::exception_ptr pending_;
    bool failed_ = false;
    bool first_frame_shown_ = false;
};

// A memory context holding a 32-bit image of `width` x `height`, filled
// with button face, for a picture area whose image must stay readable while
// it is hidden. The toolkit side selects `bitmap` into `dc` (through the
// core's bound SelectObject) and then draws the stored picture into it. The
// caller owns both: the context goes with DeleteMemoryContext, the bitmap
// through the core's bound DeleteObject, which this side must not import.
// Throws RuntimeError when there is no memory for it, having kept nothing.
struct PersistentImage {
    HDC__* dc;
    void* bitmap;
};
PersistentImage CreatePersistentImage(int width, int height);
void DeleteMemoryContext(HDC__* dc);

// Draws `picture` at the context's top-left, cut off at its edges.
void DrawStoredPicture(HDC__* dc, StoredDib picture);

// The error report: the text on standard error, then a message box with the
// error icon.
void ShowErrorBox(const std::string& message);

// Ends the process at once, with status 0, after flushing standard output.
[[noreturn]] void EndProcessNow();

}  // namespace user32
