// Opening the files the programs read or write: regular files only.
#pragma once

#include <string>
#include <string_view>

#include "dissolve/system/posix/unique_fd.h"

// Opens `path` with the open(2) `flags` (and `mode` when they create it),
// close-on-exec, following links. Anything but a regular file is refused
// before a byte is read or written: the open itself never blocks, as it
// would on a FIFO without a peer. Throws RuntimeError naming `what`.
UniqueFd OpenRegular(const std::string& path, int flags, unsigned mode, std::string_view what);

// The same, but an open that fails with `expected_error` (such as EEXIST
// for O_EXCL) returns an empty descriptor instead of throwing.
UniqueFd OpenRegularUnless(int expected_error, const std::string& path, int flags, unsigned mode,
                           std::string_view what);
