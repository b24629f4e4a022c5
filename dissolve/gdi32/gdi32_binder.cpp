/*
 * Looks functions up in gdi32.dll at run time and turns a failed load or a failed lookup into a
 * RuntimeError that names the function wanted.
 */
#include "dissolve/gdi32/gdi32_binder.h"

#include <windows.h>

#include "dissolve/runtime_error.h"
#include "dissolve/system/win32/win32_text.h"

namespace gdi32 {

namespace {

[[noreturn]] void FailToBind(const char* name, DWORD error) {
    throw RuntimeError(Sentence(std::string("cannot find the drawing function ") + name +
                                " in the system library gdi32.dll: " + SystemErrorText(error)));
}

// gdi32.dll, loaded once and kept until the process ends.
HMODULE Library(const char* name) {
    static const HMODULE library = LoadLibraryW(L"gdi32.dll");
    if (library == nullptr) FailToBind(name, GetLastError());
    return library;
}

}  // namespace

void* BindByName(const char* name) {
    const FARPROC address = GetProcAddress(Library(name), name);
    // GetLastError is evaluated as an argument, before building the message can make system calls
    // that replace the code.
    if (address == nullptr) FailToBind(name, GetLastError());
    return reinterpret_cast<void*>(address);
}

}  // namespace gdi32
