/*
 * Reads a regular file through a descriptor held in a Handle: the constructor opens it, each
 * read() goes on where the last one ended, and close() ends the use and reports a failure.
 */
#include "dissolve/system/input_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "dissolve/system/failure_text.h"
#include "dissolve/system/posix/open_regular.h"

struct InputFile::Handle {
    UniqueFd fd;
};

InputFile::InputFile() = default;

InputFile::InputFile(std::string native_path, std::string what)
    : path_(std::move(native_path)), what_(std::move(what)) {
    handle_ = std::make_unique<Handle>(Handle{OpenRegular(path_, O_RDONLY, 0, what_)});
}

InputFile::InputFile(InputFile&& other) noexcept = default;
InputFile& InputFile::operator=(InputFile&& other) noexcept = default;
InputFile::~InputFile() = default;

// Needs an open handle, which a default-constructed, moved-from or closed object lacks. Returns 0
// at the end of the file; a shorter count than the buffer's size is not yet the end.
std::size_t InputFile::read(std::span<char> buffer) {
    ssize_t got;
    do got = ::read(handle_->fd.get(), buffer.data(), buffer.size());
    while (got < 0 && errno == EINTR);
    if (got < 0) throw SystemFailure("read", what_, path_, std::strerror(errno));
    return static_cast<std::size_t>(got);
}

void InputFile::close() {
    if (!handle_) return;
    // Ownership is given up first, so the descriptor is closed once, here, where the result can be
    // checked.
    int fd = handle_->fd.release();
    handle_.reset();
    if (::close(fd) != 0) throw SystemFailure("close", what_, path_, std::strerror(errno));
}
