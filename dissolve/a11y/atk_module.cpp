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
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "dissolve/a11y/a11y_abi.h"
#include "dissolve/a11y/atk_node.h"
#include "dissolve/a11y/listener_watch.h"
#include "dissolve/a11y/termination_signals.h"

namespace {

struct MainContextTurn {
    std::vector<GPollFD> fds = std::vector<GPollFD>(8);
    gint count = 0;
    gint priority = 0;
};

// The bridge hooks signals by "Toolkit:Type:signal"; ids of ours map to the
// GLib signal and emission hook behind them. Its key listeners are called
// with each key before the window acts on it.
struct Listeners {
    guint last_id = 0;
    std::map<guint, std::pair<guint, gulong>> hooks;
    std::map<guint, std::pair<AtkKeySnoopFunc, gpointer>> keys;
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
    // The bridge hooks its signals once it knows of a tool that listens.
    a11y::BridgeListening();
    return listeners.last_id;
}

void RemoveGlobalListener(guint id) {
    Listeners& listeners = State().listeners;
    const auto found = listeners.hooks.find(id);
    if (found == listeners.hooks.end()) return;
    g_signal_remove_emission_hook(found->second.first, found->second.second);
    listeners.hooks.erase(found);
}

guint AddKeyListener(AtkKeySnoopFunc listener, gpointer data) {
    Listeners& listeners = State().listeners;
    listeners.keys[++listeners.last_id] = {listener, data};
    return listeners.last_id;
}

void RemoveKeyListener(guint id) {
    State().listeners.keys.erase(id);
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
    util->add_key_event_listener = AddKeyListener;
    util->remove_key_event_listener = RemoveKeyListener;
    util->get_root = Root;
    util->get_toolkit_name = ToolkitName;
    util->get_toolkit_version = ToolkitVersion;
}

void Notify(int node, AtkStateType state, bool on) {
    if (node >= 0) atk_object_notify_state_change(a11y::TheTree().nodes[node], state, on);
}

// The focus as readers take it: its state, and ATK's focus tracker, from
// which the bridge still sends focus events.
void SendFocus(int node) {
    if (node < 0) return;
    Notify(node, ATK_STATE_FOCUSED, true);
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    atk_focus_tracker_notify(a11y::TheTree().nodes[node]);
    G_GNUC_END_IGNORE_DEPRECATIONS
}

// The window active, then what has the focus in it: readers speak a focus
// only in the active window.
void SendActivation(int focus) {
    AtkObject* frame = a11y::TheTree().frame;
    atk_object_notify_state_change(frame, ATK_STATE_ACTIVE, true);
    g_signal_emit_by_name(frame, "activate");
    SendFocus(focus);
}

// Sends what changed in the host's focus and activation since last time.
// A focus is sent only in the active window: one taken while the window is
// not active goes out with its activation, after it.
void StateChanged() {
    ModuleState& state = State();
    const a11y::AtkTree& tree = a11y::TheTree();
    if (!state.running) return;
    const bool active = tree.host->active(tree.host->context) != 0;
    const int focus = tree.host->focused_node(tree.host->context);
    const bool was_active = std::exchange(state.last_active, active);
    const int last_focus = std::exchange(state.last_focus, focus);
    if (focus != last_focus) Notify(last_focus, ATK_STATE_FOCUSED, false);
    if (active && !was_active) {
        SendActivation(focus);
    } else if (!active && was_active) {
        atk_object_notify_state_change(tree.frame, ATK_STATE_ACTIVE, false);
        g_signal_emit_by_name(tree.frame, "deactivate");
    } else if (active && focus != last_focus) {
        SendFocus(focus);
    }
}

// Sends the window's activation and focus again as they stand, for tools
// that could not hear them when they were sent.
void Announce() {
    const ModuleState& state = State();
    if (state.running && state.last_active) SendActivation(state.last_focus);
}

// Hands `key` to the bridge's key listeners; true when one of them took it.
int KeyEvent(const QuadrelA11yKey* key) {
    if (!State().running) return 0;
    AtkKeyEventStruct event{};
    event.type = key->pressed ? ATK_KEY_EVENT_PRESS : ATK_KEY_EVENT_RELEASE;
    event.state = key->state;
    event.keyval = key->keysym;
    event.string = const_cast<gchar*>(key->text);
    event.length = static_cast<gint>(std::strlen(key->text));
    event.keycode = static_cast<guint16>(key->keycode);
    event.timestamp = key->time;
    // Copied: a listener may remove itself or others while it runs.
    const auto listeners = State().listeners.keys;
    bool taken = false;
    for (const auto& [id, listener] : listeners)
        if (listener.first(&event, listener.second)) taken = true;
    return taken ? 1 : 0;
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

// Every way out: the module's stop, and exit() (the X connection lost),
// or the bridge's socket stays behind in $XDG_RUNTIME_DIR.
void Stop() {
    ModuleState& state = State();
    if (!std::exchange(state.running, false)) return;
    atk_bridge_adaptor_cleanup();
}

const QuadrelA11yModule kModule{StateChanged, KeyEvent, Prepare, PollFds, Dispatch, Stop};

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
    a11y::EndOnTerminationSignals(g_get_user_runtime_dir());
    g_signal_emit_by_name(a11y::TheTree().frame, "create");
    StateChanged();
    return &kModule;
}
