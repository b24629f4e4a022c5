// SIGTERM, SIGINT and SIGHUP while the bridge runs: the bridge's socket in
// the runtime folder is taken away, then the process ends as the signal's
// default would. Done in the handler itself, with calls that are safe there,
// so that a signal ends the program in whatever wait it is, not only in its
// event wait. A signal ignored on entry (nohup) stays ignored.
#pragma once

namespace a11y {

// Installs the handlers for the rest of the process; `runtime_folder` is
// where the bridge makes its socket.
void EndOnTerminationSignals(const char* runtime_folder);

}  // namespace a11y
