/*
 * Builds the bwrap argument list and starts nothing itself. The order matters, because bwrap
 * carries out its mounts as listed and a later one covers an earlier one: the X socket is bound
 * after the fresh /tmp that would otherwise hide it.
 */
#include "tests/e2e/harness/sandbox.h"

namespace e2e {

std::vector<std::string> Sandboxed(const SandboxOptions& sandbox,
                                   const std::vector<std::string>& argv) {
    // Binding / itself would make bwrap create /backup on the real disk.
    std::vector<std::string> command = {
        "/usr/bin/bwrap", "--die-with-parent",
        "--ro-bind",      "/usr",
        "/usr",           "--ro-bind",
        "/etc",           "/etc",
        "--symlink",      "usr/lib",
        "/lib",           "--symlink",
        "usr/lib64",      "/lib64",
        "--symlink",      "usr/bin",
        "/bin",           "--proc",
        "/proc",          "--dev",
        "/dev",           "--tmpfs",
        "/tmp",           "--ro-bind",
        "/tmp/.X11-unix", "/tmp/.X11-unix",
        "--bind",         sandbox.backup_dir.string(),
        "/backup",
    };
    // Font caches, so that fontconfig need not rescan every font on each start.
    if (std::filesystem::exists("/var/cache/fontconfig"))
        command.insert(command.end(),
                       {"--ro-bind", "/var/cache/fontconfig", "/var/cache/fontconfig"});
    // These follow the /tmp mount too, so a folder below /tmp stays visible.
    for (const auto& folder : sandbox.read_only)
        command.insert(command.end(), {"--ro-bind", folder.string(), folder.string()});
    // Coming after the binds, an empty folder can cover part of a tree bound just above.
    for (const auto& folder : sandbox.hidden)
        command.insert(command.end(), {"--tmpfs", folder.string()});
    if (!sandbox.working_dir.empty())
        command.insert(command.end(), {"--chdir", sandbox.working_dir.string()});
    // Ends bwrap's own options, so that nothing in argv is taken for one.
    command.push_back("--");
    command.insert(command.end(), argv.begin(), argv.end());
    return command;
}

}  // namespace e2e
