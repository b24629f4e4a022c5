#include "dissolve/system/append_file.h"

#include "dissolve/system/failure_text.h"
#include "dissolve/system/win32/open_regular.h"
#include "dissolve/system/win32/win32_text.h"

namespace {

// The whole file, however long it grows.
constexpr DWORD kWholeFile = MAXDWORD;
// How often a lock held by another is tried again.
constexpr DWORD kLockRetryMs = 20;

}  // namespace

struct AppendFile::Handle {
    UniqueHandle file;
    bool created = false;  // by this open: removed again when no line got in
    bool locked = false;

    void Unlock() {
        if (!locked) return;
        OVERLAPPED start{};
        UnlockFileEx(file.get(), 0, kWholeFile, kWholeFile, &start);
        locked = false;
    }
    // The system would drop the lock at close too, but only "in time".
    ~Handle() { Unlock(); }
};

namespace {

LONGLONG SizeOf(HANDLE file) {
    LARGE_INTEGER size;
    return GetFileSizeEx(file, &size) ? size.QuadPart : -1;
}

// 1 when a file of `size` bytes ends in a line feed or is empty, 0 when a
// torn line ends it, -1 when it cannot be read.
int EndsInLineFeed(HANDLE file, LONGLONG size) {
    if (size == 0) return 1;
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(size - 1);
    at.OffsetHigh = static_cast<DWORD>((size - 1) >> 32);
    char last = 0;
    DWORD got = 0;
    if (!ReadFile(file, &last, 1, &got, &at)) return -1;
    return got == 1 && last == '\n' ? 1 : 0;
}

// Cuts the file back to `size` through a second handle that may write
// anywhere: the first only appends. Empty on success, else the reason.
std::string CutBack(HANDLE file, LONGLONG size) {
    UniqueHandle writer(
        ReOpenFile(file, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, FILE_ATTRIBUTE_NORMAL));
    LARGE_INTEGER end;
    end.QuadPart = size;
    if (!writer || !SetFilePointerEx(writer.get(), end, nullptr, FILE_BEGIN) ||
        !SetEndOfFile(writer.get())) {
        const DWORD error = GetLastError();
        return SystemErrorText(error);
    }
    return "";
}

// Closes and deletes a file that was made for a line that could not be
// written. Another program that has it open keeps it: the delete then
// fails, as no program opens it for sharing a delete. Empty on success,
// else the reason.
std::string RemoveMadeFile(std::unique_ptr<AppendFile::Handle>& handle, const std::string& path) {
    handle.reset();
    if (DeleteFileW(WideFromUtf8(path).c_str())) return "";
    return SystemErrorText(GetLastError());
}

// Takes the exclusive lock, trying again while another holds it, for
// AppendFile::kLockWait at most. FALSE with GetLastError() on a failure,
// ERROR_LOCK_VIOLATION when the other kept it all that time.
BOOL LockWithin(HANDLE file) {
    const ULONGLONG deadline = GetTickCount64() + AppendFile::kLockWait.count();
    for (;;) {
        OVERLAPPED start{};
        if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, kWholeFile,
                       kWholeFile, &start))
            return TRUE;
        const DWORD error = GetLastError();
        if (error != ERROR_LOCK_VIOLATION && error != ERROR_IO_PENDING) return FALSE;
        if (GetTickCount64() >= deadline) {
            SetLastError(ERROR_LOCK_VIOLATION);
            return FALSE;
        }
        Sleep(kLockRetryMs);
    }
}

}  // namespace

AppendFile::AppendFile(std::string native_path, std::string what)
    : path_(std::move(native_path)), what_(std::move(what)) {
    // Append-only writing, so that every write lands at the end; reading
    // tells whether a torn line ends the file.
    handle_ = std::make_unique<Handle>();
    handle_->file = OpenRegular(path_, FILE_APPEND_DATA | FILE_READ_DATA | SYNCHRONIZE, OPEN_ALWAYS,
                                what_, &handle_->created);
}

AppendFile::~AppendFile() = default;

void AppendFile::append_line(std::string_view line) {
    const HANDLE file = handle_->file.get();
    if (!handle_->locked) {
        if (!LockWithin(file)) {
            if (GetLastError() == ERROR_LOCK_VIOLATION)
                throw LockedByAnother(what_, path_, WholeSeconds(kLockWait));
            FailWithLastError("lock", what_, path_);
        }
        handle_->locked = true;
    }
    const LONGLONG size_before = SizeOf(file);
    const int ended = size_before < 0 ? -1 : EndsInLineFeed(file, size_before);
    if (ended < 0) FailWithLastError("write", what_, path_);

    const std::string text = (ended == 1 ? "" : "\r\n") + std::string(line);
    DWORD written = 0;
    const BOOL wrote =
        WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    if (wrote && written == text.size()) return;
    const DWORD error = GetLastError();
    std::string reason = !wrote ? SystemErrorText(error)
                                : "only " + std::to_string(written) + " of " +
                                      std::to_string(text.size()) + " bytes could be written";
    const LONGLONG size_after = SizeOf(file);
    std::string undo_failure;
    if (handle_->created && size_before == 0) {
        undo_failure = RemoveMadeFile(handle_, path_);
        if (!undo_failure.empty())
            undo_failure = "removing the file made for it failed: " + undo_failure;
    } else if (size_after != size_before) {
        undo_failure = CutBack(file, size_before);
        if (!undo_failure.empty())
            undo_failure = "cutting the part written back off failed: " + undo_failure;
    }
    if (!undo_failure.empty())
        reason += ", and " + undo_failure;
    else
        reason += "; the file is left as it was";
    throw SystemFailure("write", what_, path_, reason);
}

void AppendFile::flush() {
    if (!FlushFileBuffers(handle_->file.get())) FailWithLastError("flush", what_, path_);
}

void AppendFile::close() {
    if (!handle_) return;
    handle_->Unlock();
    HANDLE file = handle_->file.release();
    handle_.reset();
    if (!CloseHandle(file)) FailWithLastError("close", what_, path_);
}
