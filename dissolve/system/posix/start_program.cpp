#include "dissolve/system/start_program.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <spawn.h>
#include <sys/stat.h>

#include "dissolve/system/failure_text.h"

extern char** environ;

namespace {

// The interpreter a "#!" line names, a carriage return that ends the line
// kept, or "" when the file has none.
std::string InterpreterOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::string first_line;
    std::getline(file, first_line);
    if (first_line.rfind("#!", 0) != 0) return "";
    const std::size_t start = first_line.find_first_not_of(" \t", 2);
    if (start == std::string::npos) return "";
    return first_line.substr(start, first_line.find_first_of(" \t", start) - start);
}

// The system's reason, or for "No such file or directory" about a script
// that exists, the interpreter that is missing in its place: often one
// whose name ends in the carriage return of Windows line ends.
std::string Reason(const std::string& path, int error) {
    struct stat status;
    if (error != ENOENT || stat(path.c_str(), &status) != 0) return std::strerror(error);
    std::string interpreter = InterpreterOf(path);
    if (interpreter.empty() || stat(interpreter.c_str(), &status) == 0) return std::strerror(error);
    const int missing = errno;
    if (interpreter.back() == '\r') {
        interpreter.pop_back();
        if (stat(interpreter.c_str(), &status) == 0)
            return "its \"#!\" line names the interpreter \"" + interpreter +
                   "\" followed by a carriage return: the file has Windows line ends (CR LF)";
    }
    return "the interpreter \"" + interpreter +
           "\" named on its \"#!\" line: " + std::strerror(missing);
}

struct StartFailure {
    int error;
};

void Check(int error) {
    if (error) throw StartFailure{error};
}

struct SpawnAttributes {
    posix_spawnattr_t attributes;
    SpawnAttributes() {
        Check(posix_spawnattr_init(&attributes));
        sigset_t none;
        sigemptyset(&none);
        sigset_t all;
        sigfillset(&all);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setsigdefault(&attributes, &all);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnAttributes() { posix_spawnattr_destroy(&attributes); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
};

struct SpawnFileActions {
    posix_spawn_file_actions_t actions;
    SpawnFileActions() {
        Check(posix_spawn_file_actions_init(&actions));
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
        // Our own files are all close-on-exec; this also keeps back those
        // of libraries that are not.
        Check(posix_spawn_file_actions_addclosefrom_np(&actions, 3));
#endif
    }
    ~SpawnFileActions() {
        posix_spawn_file_actions_destroy(&actions);
    }
    SpawnFileActions(const SpawnFileActions&) = delete;
    SpawnFileActions& operator=(const SpawnFileActions&) = delete;
};

pid_t Spawn(const std::string& path) {
    SpawnAttributes attributes;
    SpawnFileActions file_actions;
    std::string argument0 = path;
    char* argv[] = {argument0.data(), nullptr};
    pid_t pid;
    // glibc reports a failed exec (missing, not executable, bad format) here,
    // before posix_spawn returns.
    Check(posix_spawn(&pid, path.c_str(), &file_actions.actions, &attributes.attributes, argv,
                      environ));
    return pid;
}

}  // namespace

long StartProgram(const std::string& native_path, std::string_view what) {
    try {
        return Spawn(native_path);
    } catch (const StartFailure& failure) {
        throw SystemFailure("start", what, native_path, Reason(native_path, failure.error));
    }
}
