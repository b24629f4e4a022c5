#include "dissolve/x11/accessibility_link.h"

#include <dlfcn.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

#include "dissolve/system/paths.h"
#include "dissolve/x11/x11_connection.h"

namespace toolkit::x11 {

namespace {

// How long the window waits for the status: beyond the module's own reply
// timeouts, which do not cover a bus that never authenticates or a connect()
// that blocks.
constexpr std::chrono::milliseconds kStatusDeadline{2500};

// The AT_SPI_BUS property of the root window, the accessibility bus's
// address, or nothing when there is none.
std::optional<std::string> RootBusAddress(Connection& x) {
    // An atom nobody made cannot name a property.
    constexpr std::string_view kBus = "AT_SPI_BUS";
    const auto bus =
        x.answer(xcb_intern_atom_reply, xcb_intern_atom(x.get(), 1, kBus.size(), kBus.data()));
    if (!bus || bus->atom == XCB_ATOM_NONE) return std::nullopt;
    constexpr std::uint32_t kLongestAddress = 1024;  // in 32-bit units
    const auto value = x.answer(xcb_get_property_reply,
                                xcb_get_property(x.get(), 0, x.root(), bus->atom,
                                                 XCB_GET_PROPERTY_TYPE_ANY, 0, kLongestAddress));
    if (!value || value->type == XCB_ATOM_NONE) return std::nullopt;
    if (value->format != 8) return "";
    return std::string(static_cast<const char*>(xcb_get_property_value(value.get())),
                       static_cast<std::size_t>(xcb_get_property_value_length(value.get())));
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

// The answer of a status asked on a thread of its own, which the window
// stops waiting for at its deadline; a thread that never returns is left
// behind, blocked, until the process ends.
struct StatusAnswer {
    std::mutex mutex;
    std::condition_variable answered;
    std::optional<bool> enabled;
};

bool StatusEnabled(const std::optional<std::string>& root_address) {
    const auto status = Symbol<QuadrelA11yStatusFunction>(LoadModule("quadrel-a11y-status.so"),
                                                          kQuadrelA11yStatusSymbol);
    if (!status) return false;
    auto answer = std::make_shared<StatusAnswer>();
    try {
        std::thread([answer, status, root_address] {
            const bool enabled = status(root_address ? root_address->c_str() : nullptr) != 0;
            const std::lock_guard lock(answer->mutex);
            answer->enabled = enabled;
            answer->answered.notify_one();
        }).detach();
    } catch (const std::system_error&) {
        return false;
    }
    std::unique_lock lock(answer->mutex);
    answer->answered.wait_for(lock, kStatusDeadline, [&] { return answer->enabled.has_value(); });
    return answer->enabled.value_or(false);
}

const char* ProgramName() {
    const char* name = program_invocation_short_name;
    return name && *name ? name : "program";
}

}  // namespace

std::unique_ptr<AccessibilityLink> AccessibilityLink::open(Connection& x,
                                                           const AccessibleTree& tree,
                                                           AccessibleHost& host) {
    const char* no_bridge = std::getenv("NO_AT_BRIDGE");
    if (no_bridge && std::strcmp(no_bridge, "1") == 0) return nullptr;
    const char* address = std::getenv("AT_SPI_BUS_ADDRESS");
    const std::optional<std::string> root_address = RootBusAddress(x);
    if ((!address || !*address) && !root_address) return nullptr;
    if (!StatusEnabled(root_address)) return nullptr;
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

bool AccessibilityLink::key_taken(const QuadrelA11yKey& key) {
    return module_->key_event(&key) != 0;
}

int AccessibilityLink::prepare(std::vector<pollfd>& fds) {
    int timeout = -1;
    const int count = module_->prepare(&timeout);
    const std::size_t first = fds.size();
    fds.resize(first + static_cast<std::size_t>(count));
    module_->poll_fds(fds.data() + first);
    return timeout;
}

void AccessibilityLink::dispatch(const pollfd* first) {
    module_->dispatch(first);
}

}  // namespace toolkit::x11
