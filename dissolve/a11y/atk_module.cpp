// The accessibility module: the window's ATK objects published on the
// accessibility bus by the AT-SPI2 bridge (atk_bridge_adaptor_init), as
// toolkits outside GTK do.
//
// Why ATK and the bridge rather than the AT-SPI2 D-Bus interfaces by hand:
// the bridge already answers the tools' cache, registers again after the
// registry restarts and sends the window's deactivate and destroy events on
// exit; by hand that is more than twice the code, all of it ours to keep
// right. The bridge runs on GLib's default main context, which the
// program's event wait serves through prepare, poll_fds and dispatch.
#include <atk-bridge.h>
#include <atk/atk.h>

#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "dissolve/a11y/a11y_abi.h"
#include "dissolve/a11y/atk_node.h"
#include "dissolve/a11y/listener_watch.h"

namespace {

struct MainContextTurn {
    std::vector<GPollFD> fds = std::vector<GPollFD>(8);
    gint count = 0;
    gint priority = 0;
};

// The bridge hooks signals by "Toolkit:Type:signal"; ids of ours map to the
// GLib signal and emission hook behind them.
struct Listeners {
    guint last_id = 0;
    std::map<guint, std::pair<guint, gulong>> hooks;
};

struct ModuleState {
    MainContextTurn turn;
    Listeners listeners;
    int last_focus = -1;
    bool last_active = false;
    bool running = false;
};

ModuleState& State() {
    static ModuleState state;
    return state;
}

guint AddGlobalListener(GSignalEmissionHook listener, const gchar* event_type) {
    gchar** parts = g_strsplit(event_type, ":", 3);
    guint signal = 0;
    if (g_strv_length(parts) == 3) {
        // Types are looked up once their class exists; ours makes them.
        if (const GType type = g_type_from_name(parts[1])) signal = g_signal_lookup(parts[2], type);
    }
    g_strfreev(parts);
    if (!signal) return 0;
    Listeners& listeners = State().listeners;
    const gulong hook = g_signal_add_emission_hook(signal, 0, listener, nullptr, nullptr);
    listeners.hooks[++listeners.last_id] = {signal, hook};
    return listeners.last_id;
}

void RemoveGlobalListener(guint id) {
    Listeners& listeners = State().listeners;
    const auto found = listeners.hooks.find(id);
    if (found == listeners.hooks.end()) return;
    g_signal_remove_emission_hook(found->second.first, found->second.second);
    listeners.hooks.erase(found);
}

AtkObject* Root() {
    return a11y::TheTree().application;
}

const gchar* ToolkitName() {
    return "Quadrel";
}

const gchar* ToolkitVersion() {
    return "1.0";
}

void InstallUtilFunctions() {
    auto* util = static_cast<AtkUtilClass*>(g_type_class_ref(ATK_TYPE_UTIL));
    util->add_global_event_listener = AddGlobalListener;
    util->remove_global_event_listener = RemoveGlobalListener;
    util->get_root = Root;
    util->get_toolkit_name = ToolkitName;
    util->get_toolkit_version = ToolkitVersion;
}

void Notify(int node, AtkStateType state, bool on) {
    if (node >= 0) atk_object_notify_state_change(a11y::TheTree().nodes[node], state, on);
}

// Sends what changed in the host's focus and activation since last time.
void StateChanged() {
    ModuleState& state = State();
    const a11y::AtkTree& tree = a11y::TheTree();
    if (!state.running) return;
    const bool active = tree.host->active(tree.host->context) != 0;
    if (active != state.last_active) {
        state.last_active = active;
        atk_object_notify_state_change(tree.frame, ATK_STATE_ACTIVE, active);
        g_signal_emit_by_name(tree.frame, active ? "activate" : "deactivate");
    }
    const int focus = tree.host->focused_node(tree.host->context);
    if (focus != state.last_focus) {
        Notify(state.last_focus, ATK_STATE_FOCUSED, false);
        state.last_focus = focus;
        Notify(focus, ATK_STATE_FOCUSED, true);
        // The bridge still sends focus events from ATK's focus tracker.
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS
        if (focus >= 0) atk_focus_tracker_notify(tree.nodes[focus]);
        G_GNUC_END_IGNORE_DEPRECATIONS
    }
}

// Sends the window's activation and focus again as they stand, for tools
// that began to listen after they were first sent.
void Announce() {
    const ModuleState& state = State();
    if (!state.running) return;
    if (state.last_active) {
        AtkObject* frame = a11y::TheTree().frame;
        atk_object_notify_state_change(frame, ATK_STATE_ACTIVE, true);
        g_signal_emit_by_name(frame, "activate");
    }
    Notify(state.last_focus, ATK_STATE_FOCUSED, true);
}

int Prepare(int* timeout_ms) {
    MainContextTurn& turn = State().turn;
    GMainContext* context = g_main_context_default();
    g_main_context_prepare(context, &turn.priority);
    gint timeout = -1;
    while ((turn.count = g_main_context_query(context, turn.priority, &timeout, turn.fds.data(),
                                              static_cast<gint>(turn.fds.size()))) >
           static_cast<gint>(turn.fds.size()))
        turn.fds.resize(static_cast<std::size_t>(turn.count));
    *timeout_ms = timeout;
    return turn.count;
}

void PollFds(pollfd* fds) {
    const MainContextTurn& turn = State().turn;
    for (gint i = 0; i < turn.count; ++i)
        fds[i] = {turn.fds[i].fd, static_cast<short>(turn.fds[i].events), 0};
}

void Dispatch(const pollfd* fds) {
    MainContextTurn& turn = State().turn;
    for (gint i = 0; i < turn.count; ++i)
        turn.fds[i].revents = static_cast<gushort>(fds[i].revents);
    GMainContext* context = g_main_context_default();
    if (g_main_context_check(context, turn.priority, turn.fds.data(), turn.count))
        g_main_context_dispatch(context);
}

// Every way out: the module's stop, and exit() (Xlib's lost connection),
// or the bridge's socket stays behind in $XDG_RUNTIME_DIR.
void Stop() {
    ModuleState& state = State();
    if (!std::exchange(state.running, false)) return;
    atk_bridge_adaptor_cleanup();
}

const QuadrelA11yModule kModule{StateChanged, Prepare, PollFds, Dispatch, Stop};

}  // namespace

extern "C" __attribute__((visibility("default"))) const QuadrelA11yModule* quadrel_a11y_start(
    const QuadrelA11yHost* host) {
    ModuleState& state = State();
    if (state.running) return nullptr;
    InstallUtilFunctions();
    a11y::BuildTree(host);
    g_main_context_acquire(g_main_context_default());
    // Before the bridge: its handler ends the dispatch of the signal it watches for
    // (and subscribes this connection to it).
    a11y::WatchListeners(Announce);
    if (atk_bridge_adaptor_init(nullptr, nullptr) != 0) return nullptr;
    state.running = true;
    std::atexit(Stop);
    g_signal_emit_by_name(a11y::TheTree().frame, "create");
    StateChanged();
    return &kModule;
}
