// The smallest Win32 program with a window: one MessageBoxW. What the
// measurement of Confirm.exe's start under Wine compares it with.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    MessageBoxW(nullptr, L"The backup is complete.", L"Confirm", MB_OK);
    return 0;
}
