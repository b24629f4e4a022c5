// A file read front to back, as the pixel order list is. Part of the system
// layer: each build links one implementation (posix/ or win32/).
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>

class InputFile {
public:
    // A closed file: read() is not allowed, close() does nothing.
    InputFile();
    // Opens the file at a native path (UTF-8) for reading; symbolic links
    // are followed. Only a regular file is accepted: a FIFO, a device or a
    // folder is refused at once, never waited on. The file is not inherited
    // by programs started later. `what` names the file for the user, as in
    // "the pixel order file". Throws RuntimeError:
    //   Cannot open <what> "<path>": <the system's reason>.
    //   <What> "<path>" is not a regular file.
    InputFile(std::string native_path, std::string what);
    InputFile(InputFile&& other) noexcept;
    InputFile& operator=(InputFile&& other) noexcept;
    // Closes the file if it is still open; errors are lost there.
    ~InputFile();

    // Reads the next bytes into `buffer` and returns how many; 0 only at the
    // end of the file. Throws RuntimeError
    //   Cannot read <what> "<path>": <reason>.
    std::size_t read(std::span<char> buffer);
    // Closes the file; closing a closed file does nothing. Throws
    // RuntimeError "Cannot close <what> "<path>": <reason>.".
    void close();
    bool is_open() const { return handle_ != nullptr; }
    const std::string& path() const { return path_; }
    const std::string& what() const { return what_; }

    // The system's open file, defined by the implementation.
    struct Handle;

private:
    std::string path_;
    std::string what_;
    std::unique_ptr<Handle> handle_;
};
