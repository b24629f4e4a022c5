// A text file that lines are appended to, as the backup log is: open, one
// line, flush, close. Part of the system layer: each build links one
// implementation (posix/ or win32/).
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

class AppendFile {
public:
    // How long an append waits for another program to let go of the file.
    static constexpr std::chrono::milliseconds kLockWait{5000};

    // Opens the file at a native path (UTF-8) for appending, creating it when
    // it is missing (on POSIX with mode 0644 less the umask); its folder is
    // never created. Symbolic links are followed. Only a regular file is
    // accepted: a FIFO, a device or a folder is refused at once, never waited
    // on. The file is not inherited by programs started later. `what` names
    // the file for the user, as in "the log file". Throws RuntimeError:
    //   Cannot open <what> "<path>": <the system's reason>.
    //   <What> "<path>" is not a regular file.
    AppendFile(std::string native_path, std::string what);
    // Closes the file if close() was not reached; errors are lost there.
    ~AppendFile();
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    // Appends `line` (bytes as given: the caller's line end included) in one
    // write while holding an exclusive lock on the whole file, which every
    // process appending through this call takes, so lines of processes
    // appending at once never interleave. The lock is held until close(); it
    // is waited for kLockWait at most. When the file is not empty and does
    // not end in a line feed (a line torn by a crash), CR LF is written first
    // so that the line starts a line of its own. A write that fails or is
    // short is cut back to the size the file had before, and a file this
    // open made for the line is removed again: a failed append leaves the
    // file exactly as it was.
    // Throws RuntimeError:
    //   <What> "<path>" is locked by another program, which has held it for 5 seconds.
    //   Cannot lock <what> "<path>": <reason>.
    //   Cannot write <what> "<path>": <reason>.     (e.g. a full disk)
    void append_line(std::string_view line);
    // Makes what was appended durable on disk. Throws RuntimeError
    //   Cannot flush <what> "<path>": <reason>.
    void flush();
    // Closes the file, releasing the lock. Throws RuntimeError
    //   Cannot close <what> "<path>": <reason>.
    void close();

    // The system's open file, defined by the implementation.
    struct Handle;

private:
    std::string path_;
    std::string what_;
    std::unique_ptr<Handle> handle_;
};
