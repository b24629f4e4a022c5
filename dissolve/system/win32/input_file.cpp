/*
 * Reads a regular file through a Win32 handle: the constructor opens a file that must already
 * exist, read() advances through it, and close() reports a failure to close.
 */
#include "dissolve/system/input_file.h"

#include <algorithm>
#include <limits>

#include "dissolve/system/win32/open_regular.h"

struct InputFile::Handle {
    UniqueHandle file;
};

InputFile::InputFile() = default;

InputFile::InputFile(std::string native_path, std::string what)
    : path_(std::move(native_path)), what_(std::move(what)) {
    handle_ =
        std::make_unique<Handle>(Handle{OpenRegular(path_, GENERIC_READ, OPEN_EXISTING, what_)});
}

InputFile::InputFile(InputFile&& other) noexcept = default;
InputFile& InputFile::operator=(InputFile&& other) noexcept = default;
InputFile::~InputFile() = default;

std::size_t InputFile::read(std::span<char> buffer) {
    // ReadFile takes a 32-bit count, so a larger buffer is filled only in part; a plain cast would
    // turn 4 GiB into 0, which looks like the end of the file.
    const DWORD wanted =
        static_cast<DWORD>(std::min<std::size_t>(buffer.size(), std::numeric_limits<DWORD>::max()));
    DWORD got = 0;
    if (!ReadFile(handle_->file.get(), buffer.data(), wanted, &got, nullptr))
        FailWithLastError("read", what_, path_);
    return got;
}

void InputFile::close() {
    if (!handle_) return;
    // Once released, the handle is closed only here, and a second close() returns early even if
    // this one throws.
    HANDLE file = handle_->file.release();
    handle_.reset();
    if (!CloseHandle(file)) FailWithLastError("close", what_, path_);
}
