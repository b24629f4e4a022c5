// What a window of our own class (the dissolve window, a picture area)
// shows the system's accessibility interfaces (MSAA): the system's own
// object for the window's client area, which gives its state, focus, place,
// children and navigation, with our name and role over it.
// Real controls (buttons, the label) are read by the system without help.
#pragma once

#include <windows.h>
#include <oleacc.h>

#include <string>

namespace user32 {

struct AccessibleText {
    std::wstring name;
    long role;  // a ROLE_SYSTEM_* value
};

// The answer to WM_GETOBJECT for `hwnd`: its annotated client object when
// asked for OBJID_CLIENT, the default answer otherwise.
LRESULT AnswerGetObject(HWND hwnd, WPARAM wparam, LPARAM lparam, const AccessibleText& text);

}  // namespace user32
