// The window's link to assistive tools: decides cheaply whether one can be
// listening and, only then, loads the accessibility modules (dlopen) beside
// the program and starts them. The program itself links no accessibility
// or D-Bus library.
//
// The decision, cheapest first: NO_AT_BRIDGE=1 means no; neither an
// AT_SPI_BUS_ADDRESS nor an AT_SPI_BUS property on the root window (read on
// the program's own connection) means no; otherwise the session's
// accessibility status decides, asked without starting anything, together
// with whether the accessibility bus answers. That is asked on a thread of
// its own and waited for a few seconds at most: a bus that never answers
// means no, silently.
#pragma once

#include <poll.h>

#include <memory>
#include <string>
#include <vector>

#include "dissolve/a11y/a11y_abi.h"
#include "dissolve/soft/accessibility.h"

namespace toolkit::x11 {

class Connection;

class AccessibilityLink {
public:
    // A started link, or null when no tool can be listening or the modules
    // cannot be loaded or started; that is never an error.
    static std::unique_ptr<AccessibilityLink> open(Connection& x, const AccessibleTree& tree,
                                                   AccessibleHost& host);
    ~AccessibilityLink();
    AccessibilityLink(const AccessibilityLink&) = delete;
    AccessibilityLink& operator=(const AccessibilityLink&) = delete;

    void state_changed() { module_->state_changed(); }
    // Hands a key to the tools before the window acts on it; true when one
    // took it for itself.
    bool key_taken(const QuadrelA11yKey& key);
    // Adds the link's descriptors to `fds` and returns the module's timeout
    // in milliseconds, -1 for none.
    int prepare(std::vector<pollfd>& fds);
    // Hands back the polled descriptors that prepare() added from `first`.
    void dispatch(const pollfd* first);

private:
    AccessibilityLink(const AccessibleTree& tree, AccessibleHost& host);

    AccessibleTree tree_;
    AccessibleHost& host_;
    std::string program_name_;
    std::vector<QuadrelA11yNode> nodes_;
    QuadrelA11yHost c_host_{};
    const QuadrelA11yModule* module_ = nullptr;
};

}  // namespace toolkit::x11
