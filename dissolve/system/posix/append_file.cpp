#include "dissolve/system/append_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "dissolve/system/failure_text.h"
#include "dissolve/system/posix/bounded_lock.h"
#include "dissolve/system/posix/open_regular.h"

struct AppendFile::Handle {
    UniqueFd fd;
    bool created = false;  // by this open: removed again when no line got in
};

namespace {

// 1 when a file of `size` bytes ends in a line feed or is empty, 0 when a
// torn line ends it, -1 with errno set when it cannot be read.
int EndsInLineFeed(int fd, off_t size) {
    if (size == 0) return 1;
    char last;
    ssize_t got;
    do got = pread(fd, &last, 1, size - 1);
    while (got < 0 && errno == EINTR);
    if (got < 0) return -1;
    return got == 1 && last == '\n' ? 1 : 0;
}

// Opens the file, creating it when it is missing, and tells whether it did.
// Read as well as write: the last byte tells whether a torn line ends it.
AppendFile::Handle OpenOrCreate(const std::string& path, const std::string& what) {
    constexpr int kAppend = O_RDWR | O_APPEND | O_CREAT;
    UniqueFd made = OpenRegularUnless(EEXIST, path, kAppend | O_EXCL, 0644, what);
    if (made) return {std::move(made), true};
    // There already, or a link (which O_EXCL never follows).
    return {OpenRegular(path, kAppend, 0644, what), false};
}

ssize_t WriteOnce(int fd, const std::string& text) {
    ssize_t written;
    do written = write(fd, text.data(), text.size());
    while (written < 0 && errno == EINTR);
    return written;
}

// Locks the file and returns its descriptor: a new open of the path when the
// file was removed while this one waited.
int Lock(std::unique_ptr<AppendFile::Handle>& handle, const std::string& path,
         const std::string& what) {
    for (;;) {
        const int fd = handle->fd.get();
        const int error = LockExclusiveWithin(fd, AppendFile::kLockWait);
        if (error == EWOULDBLOCK)
            throw LockedByAnother(what, path, WholeSeconds(AppendFile::kLockWait));
        if (error != 0) throw SystemFailure("lock", what, path, std::strerror(error));
        struct stat status;
        if (fstat(fd, &status) != 0) throw SystemFailure("lock", what, path, std::strerror(errno));
        if (status.st_nlink > 0) return fd;
        // Removed by a prompt that made it and could not write its line.
        handle = std::make_unique<AppendFile::Handle>(OpenOrCreate(path, what));
    }
}

}  // namespace

AppendFile::AppendFile(std::string native_path, std::string what)
    : path_(std::move(native_path)), what_(std::move(what)) {
    handle_ = std::make_unique<Handle>(OpenOrCreate(path_, what_));
}

AppendFile::~AppendFile() = default;

void AppendFile::append_line(std::string_view line) {
    const int fd = Lock(handle_, path_, what_);
    struct stat status;
    if (fstat(fd, &status) != 0) throw SystemFailure("write", what_, path_, std::strerror(errno));
    const off_t size_before = status.st_size;
    const int ended = EndsInLineFeed(fd, size_before);
    if (ended < 0) throw SystemFailure("write", what_, path_, std::strerror(errno));

    const std::string text = (ended == 1 ? "" : "\r\n") + std::string(line);
    const ssize_t written = WriteOnce(fd, text);
    if (written == static_cast<ssize_t>(text.size())) return;
    std::string reason = written < 0 ? std::strerror(errno)
                                     : "only " + std::to_string(written) + " of " +
                                           std::to_string(text.size()) + " bytes could be written";
    if (handle_->created && size_before == 0) {
        // Made for this line alone: gone again, as it was. A prompt waiting
        // for its lock sees it unlinked and makes a new one.
        if (unlink(path_.c_str()) != 0)
            reason +=
                ", and removing the file made for it failed: " + std::string(std::strerror(errno));
        else
            reason += "; the file is left as it was";
    } else if (written > 0 && ftruncate(fd, size_before) != 0) {
        reason +=
            ", and cutting the part written back off failed: " + std::string(std::strerror(errno));
    } else {
        reason += "; the file is left as it was";
    }
    throw SystemFailure("write", what_, path_, reason);
}

void AppendFile::flush() {
    if (fsync(handle_->fd.get()) != 0)
        throw SystemFailure("flush", what_, path_, std::strerror(errno));
}

void AppendFile::close() {
    if (!handle_) return;
    int fd = handle_->fd.release();
    handle_.reset();
    if (::close(fd) != 0) throw SystemFailure("close", what_, path_, std::strerror(errno));
}
