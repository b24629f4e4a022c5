#include "dissolve/a11y/listener_watch.h"

#include <atspi/atspi.h>
#include <dbus/dbus.h>
#include <glib.h>

#include <array>
#include <cctype>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace a11y {

namespace {

// What an announcement sends, as tools name the events.
constexpr std::array<const char*, 4> kAnnouncedEvents{
    "window:activate", "object:state-changed:active", "object:state-changed:focused", "focus:"};

// An event name's parts, lower case and without dashes: tools and the
// registry spell them "state-changed" or "StateChanged".
std::vector<std::string> Parts(const char* event) {
    std::vector<std::string> parts(1);
    for (const char* c = event; *c; ++c) {
        if (*c == ':')
            parts.emplace_back();
        else if (*c != '-')
            parts.back() += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    }
    while (!parts.empty() && parts.back().empty()) parts.pop_back();
    return parts;
}

// Whether a listener for `listened` hears `sent`: each part it names matches.
bool Covers(const std::vector<std::string>& listened, const std::vector<std::string>& sent) {
    if (listened.size() > sent.size()) return false;
    for (std::size_t i = 0; i < listened.size(); ++i)
        if (listened[i] != sent[i]) return false;
    return true;
}

using Registration = std::pair<std::string, std::string>;  // the tool's bus name, its event

struct Watch {
    DBusConnection* bus = nullptr;
    void (*announce)() = nullptr;
    bool pending = false;
    std::set<Registration> heard;
};

Watch& TheWatch() {
    static Watch watch;
    return watch;
}

gboolean AnnounceOnce(gpointer) {
    Watch& watch = TheWatch();
    watch.pending = false;
    watch.announce();
    return G_SOURCE_REMOVE;
}

// At idle, once the bridge has taken in what made it and the burst is in.
void AnnounceSoon() {
    Watch& watch = TheWatch();
    if (!watch.announce || std::exchange(watch.pending, true)) return;
    g_idle_add(AnnounceOnce, nullptr);
}

// Records that the tool `sender` listens for `event`; true the first time.
bool Remember(const char* sender, const char* event) {
    return TheWatch().heard.emplace(sender, event).second;
}

DBusHandlerResult OnSignal(DBusConnection*, DBusMessage* message, void*) {
    const char* sender = nullptr;
    const char* event = nullptr;
    if (dbus_message_is_signal(message, ATSPI_DBUS_INTERFACE_REGISTRY, "EventListenerRegistered") &&
        dbus_message_get_args(message, nullptr, DBUS_TYPE_STRING, &sender, DBUS_TYPE_STRING, &event,
                              DBUS_TYPE_INVALID) &&
        HearsAnnouncement(event) && Remember(sender, event))
        AnnounceSoon();
    return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
}

// The registry's list of (bus name, event, ...) entries: who heard the
// announcement made when the bridge began to listen.
void OnRegisteredEvents(DBusPendingCall* pending, void*) {
    DBusMessage* reply = dbus_pending_call_steal_reply(pending);
    dbus_pending_call_unref(pending);
    if (!reply) return;
    DBusMessageIter args, entries;
    if (dbus_message_iter_init(reply, &args) &&
        dbus_message_iter_get_arg_type(&args) == DBUS_TYPE_ARRAY) {
        for (dbus_message_iter_recurse(&args, &entries);
             dbus_message_iter_get_arg_type(&entries) == DBUS_TYPE_STRUCT;
             dbus_message_iter_next(&entries)) {
            DBusMessageIter entry;
            dbus_message_iter_recurse(&entries, &entry);
            const char* sender = nullptr;
            const char* event = nullptr;
            if (dbus_message_iter_get_arg_type(&entry) != DBUS_TYPE_STRING) continue;
            dbus_message_iter_get_basic(&entry, &sender);
            if (!dbus_message_iter_next(&entry) ||
                dbus_message_iter_get_arg_type(&entry) != DBUS_TYPE_STRING)
                continue;
            dbus_message_iter_get_basic(&entry, &event);
            Remember(sender, event);
        }
    }
    dbus_message_unref(reply);
}

void AskRegisteredEvents(DBusConnection* bus) {
    DBusMessage* call =
        dbus_message_new_method_call(ATSPI_DBUS_NAME_REGISTRY, ATSPI_DBUS_PATH_REGISTRY,
                                     ATSPI_DBUS_INTERFACE_REGISTRY, "GetRegisteredEvents");
    if (!call) return;
    DBusPendingCall* pending = nullptr;
    constexpr int kReplyTimeoutMs = 2000;
    if (dbus_connection_send_with_reply(bus, call, &pending, kReplyTimeoutMs) && pending)
        dbus_pending_call_set_notify(pending, OnRegisteredEvents, nullptr, nullptr);
    dbus_message_unref(call);
}

}  // namespace

bool HearsAnnouncement(const char* event) {
    const std::vector<std::string> listened = Parts(event);
    for (const char* sent : kAnnouncedEvents)
        if (Covers(listened, Parts(sent))) return true;
    return false;
}

void WatchListeners(void (*announce)()) {
    // The bridge's own connection: libatspi keeps one for the process.
    DBusConnection* bus = atspi_get_a11y_bus();
    if (!bus) return;
    Watch& watch = TheWatch();
    watch.bus = bus;
    watch.announce = announce;
    dbus_connection_add_filter(bus, OnSignal, nullptr, nullptr);
}

void BridgeListening() {
    Watch& watch = TheWatch();
    if (!watch.bus || watch.pending) return;
    AnnounceSoon();
    AskRegisteredEvents(watch.bus);
}

}  // namespace a11y
