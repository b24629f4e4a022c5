// The window's link to assistive tools: decides cheaply whether one can be
// listening and, only then, loads the accessibility modules (dlopen) beside
// the program and starts them. The program itself links no accessibility
// or D-Bus library.
//
// The decision, cheapest first: NO_AT_BRIDGE=1 means no; neither an
// AT_SPI_BUS_ADDRESS nor an AT_SPI_BUS property on the root window (read on
// the program's own connection) means no; otherwise the session's
// accessibility status decides, asked without starting anything.
#pragma once

#include <X11/Xlib.h>
#include <poll.h>

#include <memory>
#include <string>
#include <vector>

#include "dissolve/a11y/a11y_abi.h"
#include "dissolve/soft/accessibility.h"
#include "dissolve/x11/termination_signals.h"

namespace toolkit::x11 {

// NO_AT_BRIDGE, AT_SPI_BUS_ADDRESS and the root window property: whether an
// accessibility bus can be running at all.
bool AccessibilityBusMayRun(::Display* x);

class AccessibilityLink {
public:
    // A started link, or null when no tool can be listening or the modules
    // cannot be loaded or started; that is never an error.
    static std::unique_ptr<AccessibilityLink> open(::Display* x, const AccessibleTree& tree,
                                                   AccessibleHost& host);
    ~AccessibilityLink();
    AccessibilityLink(const AccessibilityLink&) = delete;
    AccessibilityLink& operator=(const AccessibilityLink&) = delete;

    void state_changed() { module_->state_changed(); }
    // Adds the link's descriptors to `fds` and returns the module's timeout
    // in milliseconds, -1 for none.
    int prepare(std::vector<pollfd>& fds);
    // Hands back the polled descriptors that prepare() added from `first`.
    // On SIGTERM, SIGINT or SIGHUP it stops the module and ends the process
    // as the signal would.
    void dispatch(const pollfd* first);

private:
    AccessibilityLink(const AccessibleTree& tree, AccessibleHost& host);

    AccessibleTree tree_;
    AccessibleHost& host_;
    std::string program_name_;
    std::vector<QuadrelA11yNode> nodes_;
    QuadrelA11yHost c_host_{};
    const QuadrelA11yModule* module_ = nullptr;
    // Without it a signal ends the process before the bridge cleans up.
    TerminationSignals signals_;
};

}  // namespace toolkit::x11
