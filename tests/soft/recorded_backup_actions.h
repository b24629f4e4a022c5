// A test double of what "Yes" does to the system, linked in place of the real
// starting of the backup program and the real log file: each call is
// recorded as one line ("start PATH", "open PATH", "append TEXT", "flush",
// "close"),
// and starting can be made to fail. The real ones are tested on their own
// and end to end.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct RecordedBackupActions {
    std::vector<std::string> calls;
    std::optional<std::string> start_failure;  // the reason starting fails with
};

// The one record of the test binary; a test clears it first.
RecordedBackupActions& Recorded();
