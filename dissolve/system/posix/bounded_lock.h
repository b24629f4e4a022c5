// An exclusive flock that is waited for only so long: a program that holds
// the log locked must not freeze the prompt for as long as it likes.
#pragma once

#include <chrono>

// Takes an exclusive flock on `fd`, waiting for it at most `limit`. Returns
// 0 once it is held, EWOULDBLOCK when another holder kept it all that time,
// or the errno of a failure. Waiters queue in the kernel, so that processes
// waiting at once are served in turn. Signals keep their dispositions: one
// that ends the program ends it during the wait too.
int LockExclusiveWithin(int fd, std::chrono::milliseconds limit);
