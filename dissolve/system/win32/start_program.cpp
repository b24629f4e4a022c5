#include "dissolve/system/start_program.h"

#include <windows.h>

#include "dissolve/system/failure_text.h"
#include "dissolve/system/win32/unique_handle.h"
#include "dissolve/system/win32/win32_text.h"

long StartProgram(const std::string& native_path, std::string_view what) {
    const std::wstring program = WideFromUtf8(native_path);
    // The command line is the quoted path alone, so that a path with blanks
    // is one word; CreateProcessW may write into it.
    std::wstring command_line = L"\"" + program + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr,
                        /*bInheritHandles=*/FALSE, 0, nullptr, nullptr, &startup, &started)) {
        const DWORD error = GetLastError();
        throw SystemFailure("start", what, native_path, SystemErrorText(error));
    }
    // Not waited for.
    UniqueHandle process(started.hProcess);
    UniqueHandle thread(started.hThread);
    return static_cast<long>(started.dwProcessId);
}
