#include "dissolve/system/posix/open_regular.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

#include "dissolve/system/failure_text.h"

namespace {

// A folder is named as such; a FIFO, socket or device is "not a regular
// file". Looked at before opening so that a device is not even opened.
void RefuseWhatIsNotARegularFile(const std::string& path, std::string_view what) {
    struct stat status;
    if (stat(path.c_str(), &status) != 0 || S_ISREG(status.st_mode)) return;
    if (S_ISDIR(status.st_mode)) throw SystemFailure("open", what, path, std::strerror(EISDIR));
    throw NotARegularFile(what, path);
}

}  // namespace

UniqueFd OpenRegular(const std::string& path, int flags, unsigned mode, std::string_view what) {
    return OpenRegularUnless(0, path, flags, mode, what);
}

UniqueFd OpenRegularUnless(int expected_error, const std::string& path, int flags, unsigned mode,
                           std::string_view what) {
    RefuseWhatIsNotARegularFile(path, what);
    // Non-blocking, in case the path was replaced by a FIFO since the look.
    int fd;
    do fd = open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, static_cast<mode_t>(mode));
    while (fd < 0 && errno == EINTR);
    if (fd < 0 && expected_error != 0 && errno == expected_error) return UniqueFd();
    if (fd < 0) throw SystemFailure("open", what, path, std::strerror(errno));
    UniqueFd file(fd);
    struct stat status;
    if (fstat(fd, &status) != 0) throw SystemFailure("open", what, path, std::strerror(errno));
    if (!S_ISREG(status.st_mode)) throw NotARegularFile(what, path);
    int status_flags = fcntl(fd, F_GETFL);
    if (status_flags < 0 || fcntl(fd, F_SETFL, status_flags & ~O_NONBLOCK) != 0)
        throw SystemFailure("open", what, path, std::strerror(errno));
    return file;
}
