#include "dissolve/x11/accessibility_link.h"

#include <X11/Xatom.h>
#include <dlfcn.h>

#include <cstdlib>
#include <cstring>

#include "dissolve/system/paths.h"

namespace toolkit::x11 {

namespace {

bool RootHasBusProperty(::Display* x) {
    // An atom nobody made cannot name a property.
    const Atom bus = XInternAtom(x, "AT_SPI_BUS", True);
    if (bus == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* value = nullptr;
    const int status = XGetWindowProperty(x, DefaultRootWindow(x), bus, 0, 0, False,
                                          AnyPropertyType, &type, &format, &count, &after, &value);
    if (value) XFree(value);
    return status == Success && type != None;
}

// A module beside the program, or null when it is missing or its libraries
// are not installed. Never unloaded: GLib cannot be.
void* LoadModule(const char* file) {
    try {
        const std::string path = ProgramFolder() + "/" + file;
        return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    } catch (const std::exception&) {
        return nullptr;
    }
}

template <typename Function>
Function Symbol(void* module, const char* name) {
    return module ? reinterpret_cast<Function>(dlsym(module, name)) : nullptr;
}

bool StatusEnabled() {
    const auto status = Symbol<QuadrelA11yStatusFunction>(LoadModule("quadrel-a11y-status.so"),
                                                          kQuadrelA11yStatusSymbol);
    return status && status() != 0;
}

const char* ProgramName() {
    const char* name = program_invocation_short_name;
    return name && *name ? name : "program";
}

}  // namespace

bool AccessibilityBusMayRun(::Display* x) {
    const char* no_bridge = std::getenv("NO_AT_BRIDGE");
    if (no_bridge && std::strcmp(no_bridge, "1") == 0) return false;
    const char* address = std::getenv("AT_SPI_BUS_ADDRESS");
    return (address && *address) || RootHasBusProperty(x);
}

std::unique_ptr<AccessibilityLink> AccessibilityLink::open(::Display* x, const AccessibleTree& tree,
                                                           AccessibleHost& host) {
    if (!AccessibilityBusMayRun(x) || !StatusEnabled()) return nullptr;
    const auto start =
        Symbol<QuadrelA11yStartFunction>(LoadModule("quadrel-a11y.so"), kQuadrelA11yStartSymbol);
    if (!start) return nullptr;
    std::unique_ptr<AccessibilityLink> link(new AccessibilityLink(tree, host));
    link->module_ = start(&link->c_host_);
    if (!link->module_) return nullptr;
    return link;
}

AccessibilityLink::AccessibilityLink(const AccessibleTree& tree, AccessibleHost& host)
    : tree_(tree), host_(host), program_name_(ProgramName()) {
    for (const AccessibleNode& node : tree_.nodes) {
        const int role = node.role == AccessibleRole::PushButton ? kQuadrelA11yPushButton
                         : node.role == AccessibleRole::Label    ? kQuadrelA11yLabel
                                                                 : kQuadrelA11yPicture;
        nodes_.push_back({role, node.name.c_str(), node.bounds.x, node.bounds.y, node.bounds.width,
                          node.bounds.height, node.focusable, node.visible});
    }
    c_host_ = {
        &host_,
        program_name_.c_str(),
        tree_.name.c_str(),
        tree_.rect.x,
        tree_.rect.y,
        tree_.rect.width,
        tree_.rect.height,
        nodes_.data(),
        static_cast<int>(nodes_.size()),
        [](void* c) { return static_cast<AccessibleHost*>(c)->focused_node(); },
        [](void* c) { return static_cast<AccessibleHost*>(c)->active() ? 1 : 0; },
        [](void* c, int node) { static_cast<AccessibleHost*>(c)->queue_click(node); },
    };
}

AccessibilityLink::~AccessibilityLink() {
    if (module_) module_->stop();
}

int AccessibilityLink::prepare(std::vector<pollfd>& fds) {
    fds.push_back(signals_.poll_entry());
    int timeout = -1;
    const int count = module_->prepare(&timeout);
    const std::size_t first = fds.size();
    fds.resize(first + static_cast<std::size_t>(count));
    module_->poll_fds(fds.data() + first);
    return timeout;
}

void AccessibilityLink::dispatch(const pollfd* first) {
    if (const auto signal = signals_.caught(first[0])) {
        module_->stop();
        TerminationSignals::end_as(*signal);
    }
    module_->dispatch(first + 1);
}

}  // namespace toolkit::x11
