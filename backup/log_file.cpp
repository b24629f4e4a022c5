/*
 * Appends text to a file with the POSIX calls and turns a failed call into a RuntimeError naming
 * the step, file and reason.
 */
#include "backup/log_file.h"

#include "dissolve/runtime_error.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

LogFile::LogFile(std::string native_path) : path_(std::move(native_path)) {
    fd_.reset(open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644));
    if (!fd_) Fail("open", std::strerror(errno));
}

void LogFile::Append(std::string_view text) {
    ssize_t written;
    // A negative result with EINTR means nothing was written, so repeating the call cannot
    // duplicate text.
    do written = write(fd_.get(), text.data(), text.size());
    while (written < 0 && errno == EINTR);
    if (written < 0) Fail("write", std::strerror(errno));
    if (static_cast<std::size_t>(written) != text.size())
        Fail("write", "only " + std::to_string(written) + " of " + std::to_string(text.size()) +
                          " bytes were written");
    // A special file such as /dev/null has nothing to flush.
    if (fsync(fd_.get()) != 0 && errno != EINVAL) Fail("flush", std::strerror(errno));
}

void LogFile::Close() {
    // The descriptor is released before the result is known, so the destructor does not close it
    // again when Fail throws.
    if (close(fd_.release()) != 0) Fail("close", std::strerror(errno));
}

void LogFile::Fail(const char* action, const std::string& reason) const {
    throw RuntimeError(std::string("cannot ") + action + " the log file \"" + path_ +
                       "\": " + reason);
}
