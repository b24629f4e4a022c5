/*
 * Starts a program in its own process group, watches it and makes sure that it ends. The
 * constructor spawns it; running() polls without blocking and stores the exit status, which
 * wait_for_exit and terminate build on. kill_group ends whatever is left and collects the status
 * if nobody has yet. Because a program can be reaped only once, the methods share that stored
 * status.
 */
#include "tests/e2e/harness/process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tests/e2e/harness/poll.h"

namespace e2e {
namespace {

ExitStatus FromWaitStatus(int status) {
    // The waits here do not ask for stopped children, so a status that is not an exit means death
    // by a signal.
    if (WIFEXITED(status)) return {WEXITSTATUS(status), 0};
    return {-1, WTERMSIG(status)};
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
    // The pointers lead into the caller's strings, which must stay alive and unchanged during the
    // spawn; the null at the end closes the list.
    std::vector<char*> pointers;
    for (auto& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// posix_spawn's handles, freed on every path.
struct SpawnSetup {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    SpawnSetup() {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
};

}  // namespace

std::string Describe(const ExitStatus& status) {
    if (status.signal != 0) return std::string("killed by signal ") + strsignal(status.signal);
    return "exit status " + std::to_string(status.code);
}

Process::Process(LaunchOptions options) : launch_(std::move(options)) {
    if (launch_.argv.empty()) throw std::runtime_error("no program to start");
    SpawnSetup setup;
    const std::string stderr_path =
        launch_.stderr_file.empty() ? "/dev/null" : launch_.stderr_file.string();
    posix_spawn_file_actions_addopen(&setup.actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&setup.actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&setup.actions, 2, stderr_path.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // File actions run in the order added, so a relative stderr path is opened from the test's
    // folder before the change, whereas a relative argv[0] is looked up after it.
    if (!launch_.working_dir.empty())
        posix_spawn_file_actions_addchdir_np(&setup.actions, launch_.working_dir.c_str());

    // Blocked and ignored signals are inherited across a spawn. Clearing the mask and restoring
    // the defaults lets SIGTERM work whatever the test process has set.
    sigset_t no_signals, default_signals;
    sigemptyset(&no_signals);
    sigemptyset(&default_signals);
    sigaddset(&default_signals, SIGPIPE);
    sigaddset(&default_signals, SIGTERM);
    posix_spawnattr_setflags(
        &setup.attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    // Group 0 makes the child lead a new group numbered like its pid; kill_group and owns() depend
    // on that.
    posix_spawnattr_setpgroup(&setup.attributes, 0);
    posix_spawnattr_setsigmask(&setup.attributes, &no_signals);
    posix_spawnattr_setsigdefault(&setup.attributes, &default_signals);

    std::vector<std::string> argv = launch_.argv;
    std::vector<std::string> environment = launch_.environment;
    started_at_ = std::chrono::steady_clock::now();
    const int error = posix_spawn(&pid_, argv[0].c_str(), &setup.actions, &setup.attributes,
                                  Pointers(argv).data(), Pointers(environment).data());
    // posix_spawn returns the error instead of setting errno. Throwing here also means that the
    // destructor never runs, so no group is signalled for a pid that was never set.
    if (error != 0)
        throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(error));
}

Process::~Process() {
    kill_group();
}

std::chrono::milliseconds Process::age() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 started_at_);
}

bool Process::owns(pid_t other) const {
    if (other == pid_) return true;
    std::ifstream stat("/proc/" + std::to_string(other) + "/stat");
    std::string line;
    // A process that has already gone has no stat file and counts as not owned.
    if (!std::getline(stat, line)) return false;
    // Fields after the command name, which is in parentheses and may hold blanks:
    // state, parent, process group.
    std::istringstream rest(line.substr(line.rfind(')') + 1));
    // Searching for the last parenthesis copes with names that contain one: "51 (a) b) S 40 40"
    // yields state S, parent 40, group 40.
    std::string state;
    pid_t parent = 0, group = 0;
    rest >> state >> parent >> group;
    return group == pid_;
}

bool Process::running() {
    // Once reaped, the pid must not be waited for again, so the stored status answers.
    if (status_) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) status_ = FromWaitStatus(status);
    return !status_;
}

std::optional<ExitStatus> Process::wait_for_exit(std::chrono::milliseconds timeout) {
    // running() fills in the status as a side effect; after a timeout it is still empty.
    PollUntil([&] { return !running(); }, timeout, 2ms);
    return status_;
}

ExitStatus Process::kill_group() {
    // The group outlives its leader while anything it forked still runs.
    kill(-pid_, SIGKILL);
    if (!status_) {
        int status = 0;
        // A signal to the test can interrupt the wait, which is then simply repeated.
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        status_ = FromWaitStatus(status);
    }
    return *status_;
}

ExitStatus Process::terminate(std::chrono::milliseconds grace) {
    if (running()) {
        // Only the program itself gets SIGTERM. The group is killed afterwards even if it exited
        // in time, because its children may live on; the status returned is still the program's
        // own.
        kill(pid_, SIGTERM);
        wait_for_exit(grace);
    }
    return kill_group();
}

std::string Process::stderr_text() const {
    if (launch_.stderr_file.empty()) return {};
    // The file is read afresh on each call, so a program still running yields what it has written
    // so far.
    std::ifstream in(launch_.stderr_file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace e2e
