// A log file opened for appending, as "Yes" uses it: open, one line, close.
#pragma once

#include <string>
#include <string_view>

#include "dissolve/system/unique_fd.h"

class LogFile {
public:
    // Opens the file at a native path for appending, creating it (mode 0644
    // less the umask) when it is missing; its folder is never created. The
    // file is not inherited by programs started later. Throws RuntimeError
    // naming the file and the reason.
    explicit LogFile(std::string native_path);
    // Destroying the object closes the file if Close() was not reached;
    // errors are lost there.

    // Appends the text with one write, so that lines written by several
    // processes at once never interleave, then flushes it to disk. A short
    // write, as on a full disk, is an error like any other.
    void Append(std::string_view text);
    void Close();

private:
    [[noreturn]] void Fail(const char* action, const std::string& reason) const;

    std::string path_;
    UniqueFd fd_;
};
