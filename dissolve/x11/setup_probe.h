// Asking an X server, by hand, how it answers the start of a connection:
// after XCB failed to open a display, this tells why in the server's own
// terms. The request carries no authorisation, so a server that wants one
// refuses it with its reason.
#pragma once

#include <chrono>
#include <string>

namespace toolkit::x11 {

struct SetUpAnswer {
    enum class Kind {
        Accepted,      // the server would serve this connection
        Refused,       // it said why: `reason`
        Authenticate,  // it asks for more authentication
        NotX,          // what answered is not the X protocol, or it hung up
        Silent,        // nothing came within the timeout
    };
    Kind kind;
    std::string reason;
};

// Sends a set-up request over `fd`, a connected stream socket, and reads
// the answer's start, waiting `timeout` at most.
SetUpAnswer ProbeSetUp(int fd, std::chrono::milliseconds timeout);

}  // namespace toolkit::x11
