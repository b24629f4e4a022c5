// The error box as the system shows it: the message in the lines the
// program broke it into, each one the box keeps whole, so that a long path
// breaks only after a separator.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "dissolve/system/win32/win32_text.h"
#include "dissolve/user32/native_window.h"

namespace {

using namespace std::chrono_literals;

// The box of the given caption, once some thread of this process shows it.
HWND WaitForBox(const wchar_t* caption) {
    const auto give_up = std::chrono::steady_clock::now() + 60s;
    while (std::chrono::steady_clock::now() < give_up) {
        if (HWND box = FindWindowW(L"#32770", caption); box != nullptr && IsWindowVisible(box))
            return box;
        std::this_thread::sleep_for(20ms);
    }
    return nullptr;
}

// The static control in the box that holds the message.
HWND MessageText(HWND box) {
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t window_class[16]{};
        GetClassNameW(child, window_class, 16);
        if (lstrcmpiW(window_class, L"Static") == 0 && GetWindowTextLengthW(child) > 0)
            return child;
    }
    return nullptr;
}

std::wstring TextOf(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::vector<std::wstring> Lines(const std::wstring& text) {
    std::vector<std::wstring> lines(1);
    for (const wchar_t c : text) {
        if (c == L'\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    return lines;
}

// How many lines the control draws `line` on, in its font and width.
int DrawnLines(HWND control, const std::wstring& line) {
    RECT client;
    GetClientRect(control, &client);
    HDC dc = GetDC(control);
    const HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    RECT needed{0, 0, client.right, 0};
    const bool measured = GetTextMetricsW(dc, &metrics) && metrics.tmHeight > 0 &&
                          DrawTextW(dc, line.c_str(), -1, &needed,
                                    DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS) > 0;
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return measured ? needed.bottom / metrics.tmHeight : 0;
}

bool IsSeparator(wchar_t c) {
    return c == L'\\' || c == L'/';
}

TEST(ErrorBox, ShowsALongPathBrokenOnlyAfterItsSeparators) {
    const std::string path =
        "C:\\Program Files (x86)\\Sauvegarde \xC3\x9C"
        "ber\\Gemeinsame Einstellungen der "
        "Abteilung\\Sicherung und Wiederherstellung\\PixelLst.TXT";
    const std::string message = "The pixel order file \"" + path +
                                "\" cannot be read: The system cannot find the file specified.";
    std::thread shown([message] { user32::ShowErrorBox(message); });
    HWND box = WaitForBox(L"Run-time error");
    if (box == nullptr) shown.detach();  // the box of another caption, or none: it may never end
    ASSERT_NE(box, nullptr) << "no box";
    HWND text = MessageText(box);
    const std::wstring shown_text = text != nullptr ? TextOf(text) : L"";
    std::vector<int> drawn;
    for (const std::wstring& line : Lines(shown_text)) drawn.push_back(DrawnLines(text, line));
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    shown.join();
    ASSERT_NE(text, nullptr) << "no message in the box";

    EXPECT_GT(drawn.size(), 2u) << "the path was not broken at all";
    for (std::size_t i = 0; i < drawn.size(); ++i)
        EXPECT_EQ(drawn[i], 1) << "the box draws \"" << Utf8FromWide(Lines(shown_text)[i])
                               << "\" on " << drawn[i] << " lines";
    // Every break stands for a blank, or follows a separator of the path.
    const std::wstring wide = WideFromUtf8(message);
    std::size_t at = 0;
    for (std::size_t i = 0; i < shown_text.size(); ++i) {
        if (shown_text[i] == L'\n') {
            if (at < wide.size() && wide[at] == L' ')
                ++at;
            else
                EXPECT_TRUE(i > 0 && IsSeparator(shown_text[i - 1]))
                    << "a break inside a word, after \"" << Utf8FromWide(shown_text.substr(0, i))
                    << "\"";
            continue;
        }
        ASSERT_LT(at, wide.size());
        ASSERT_EQ(shown_text[i], wide[at]) << "the box's text is not the message";
        ++at;
    }
    EXPECT_EQ(at, wide.size()) << "the box's text is not the whole message";
}

}  // namespace
