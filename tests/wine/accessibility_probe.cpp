// What a screen reader reads of a window through the system's accessibility
// interfaces (MSAA): run under Wine beside a program, it finds the top-level
// window titled by its argument and writes to standard error, a line each,
//   window|name|role|description|states
//   child|name|role|description|states   (each child window, in order)
//   focus|name                            (the object that has the focus)
// with roles as numbers (ROLE_SYSTEM_*) and the states that matter as words.
#include <windows.h>
#include <oleacc.h>

#include <cstdio>
#include <string>

namespace {

std::string Utf8(const wchar_t* text) {
    if (text == nullptr) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size > 0 ? size : 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), size, nullptr, nullptr);
    bytes.resize(bytes.size() - 1);
    return bytes;
}

VARIANT Self() {
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    return self;
}

std::string Text(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*),
                 IAccessible* object) {
    BSTR text = nullptr;
    if (FAILED((object->*get)(Self(), &text)) || text == nullptr) return {};
    std::string bytes = Utf8(text);
    SysFreeString(text);
    return bytes;
}

long Number(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, VARIANT*), IAccessible* object) {
    VARIANT value;
    VariantInit(&value);
    if (FAILED((object->*get)(Self(), &value)) || value.vt != VT_I4) return -1;
    return value.lVal;
}

std::string StateWords(long states) {
    std::string words;
    for (const auto& [bit, word] : {std::pair{STATE_SYSTEM_FOCUSABLE, "focusable"},
                                    std::pair{STATE_SYSTEM_FOCUSED, "focused"},
                                    std::pair{STATE_SYSTEM_INVISIBLE, "invisible"}}) {
        if (states & bit) words += (words.empty() ? "" : " ") + std::string(word);
    }
    return words;
}

IAccessible* ObjectOf(HWND window) {
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&object))))
        return nullptr;
    return object;
}

void Describe(const char* kind, IAccessible* object) {
    std::fprintf(stderr, "%s|%s|%ld|%s|%s\n", kind, Text(&IAccessible::get_accName, object).c_str(),
                 Number(&IAccessible::get_accRole, object),
                 Text(&IAccessible::get_accDescription, object).c_str(),
                 StateWords(Number(&IAccessible::get_accState, object)).c_str());
}

BOOL CALLBACK DescribeChild(HWND child, LPARAM) {
    if (IAccessible* object = ObjectOf(child)) {
        Describe("child", object);
        object->Release();
    }
    return TRUE;
}

// The focused object as the window's object gives it: its own object, or a
// child of it by number.
std::string FocusName(IAccessible* window) {
    VARIANT focus;
    VariantInit(&focus);
    if (FAILED(window->get_accFocus(&focus))) return {};
    std::string name;
    if (focus.vt == VT_DISPATCH && focus.pdispVal != nullptr) {
        IAccessible* focused = nullptr;
        if (SUCCEEDED(focus.pdispVal->QueryInterface(IID_IAccessible,
                                                     reinterpret_cast<void**>(&focused)))) {
            name = Text(&IAccessible::get_accName, focused);
            focused->Release();
        }
    } else if (focus.vt == VT_I4) {
        BSTR text = nullptr;
        if (SUCCEEDED(window->get_accName(focus, &text))) name = Utf8(text);
        SysFreeString(text);
    }
    VariantClear(&focus);
    return name;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: accessibility_probe TITLE\n");
        return 2;
    }
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const HWND window = FindWindowW(nullptr, argv[1]);
    IAccessible* object = window != nullptr ? ObjectOf(window) : nullptr;
    if (object == nullptr) {
        std::fprintf(stderr, "no accessible window titled %s\n", Utf8(argv[1]).c_str());
        return 1;
    }
    Describe("window", object);
    EnumChildWindows(window, DescribeChild, 0);
    std::fprintf(stderr, "focus|%s\n", FocusName(object).c_str());
    object->Release();
    return 0;
}
