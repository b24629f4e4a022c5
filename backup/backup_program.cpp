/*
 * Launches a program with posix_spawn, passing it prepared signal attributes and file actions. Two
 * small owner structs hold these, so they are destroyed on return and also when a failed spawn
 * throws. The spawn calls checked here return their error number instead of setting errno, and
 * FailToStart turns that number into a RuntimeError.
 */
#include "backup/backup_program.h"

#include "dissolve/runtime_error.h"

#include <csignal>
#include <cstring>
#include <spawn.h>

extern char** environ;

namespace {

[[noreturn]] void FailToStart(const std::string& path, int error) {
    throw RuntimeError("cannot start the backup program \"" + path + "\": " + std::strerror(error));
}

struct SpawnAttributes {
    posix_spawnattr_t attributes;
    explicit SpawnAttributes(const std::string& path) {
        if (int error = posix_spawnattr_init(&attributes)) FailToStart(path, error);
        sigset_t none;
        sigemptyset(&none);
        sigset_t all;
        sigfillset(&all);
        // Blocked and ignored signals stay that way across exec, so without these two settings the
        // program would inherit whatever this process blocks or ignores.
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setsigdefault(&attributes, &all);
        // The mask and the default set take effect only when their flags are set.
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnAttributes() { posix_spawnattr_destroy(&attributes); }
    // A copy would destroy the same attributes twice.
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
};

struct SpawnFileActions {
    posix_spawn_file_actions_t actions;
    explicit SpawnFileActions(const std::string& path) {
        if (int error = posix_spawn_file_actions_init(&actions)) FailToStart(path, error);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
        // Our own files are all close-on-exec; this also keeps back those
        // of libraries that are not.
        if (int error = posix_spawn_file_actions_addclosefrom_np(&actions, 3))
            FailToStart(path, error);
#endif
    }
    ~SpawnFileActions() {
        posix_spawn_file_actions_destroy(&actions);
    }
    SpawnFileActions(const SpawnFileActions&) = delete;
    SpawnFileActions& operator=(const SpawnFileActions&) = delete;
};

}  // namespace

long StartBackupProgram(const std::string& native_path) {
    SpawnAttributes attributes(native_path);
    SpawnFileActions file_actions(native_path);
    // argv takes pointers to writable characters, which the const path cannot give.
    std::string argument0 = native_path;
    char* argv[] = {argument0.data(), nullptr};
    pid_t pid;
    // glibc reports a failed exec (missing, not executable, bad format) here,
    // before posix_spawn returns.
    if (int error = posix_spawn(&pid, native_path.c_str(), &file_actions.actions,
                                &attributes.attributes, argv, environ))
        FailToStart(native_path, error);
    return pid;
}
