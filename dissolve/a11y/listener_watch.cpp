#include "dissolve/a11y/listener_watch.h"

#include <atspi/atspi.h>
#include <dbus/dbus.h>

#include <array>
#include <cctype>
#include <string>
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

struct Watch {
    void (*announce)() = nullptr;
    bool pending = false;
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

DBusHandlerResult OnSignal(DBusConnection*, DBusMessage* message, void*) {
    const char* sender = nullptr;
    const char* event = nullptr;
    Watch& watch = TheWatch();
    if (dbus_message_is_signal(message, ATSPI_DBUS_INTERFACE_REGISTRY, "EventListenerRegistered") &&
        dbus_message_get_args(message, nullptr, DBUS_TYPE_STRING, &sender, DBUS_TYPE_STRING, &event,
                              DBUS_TYPE_INVALID) &&
        HearsAnnouncement(event) && !watch.pending) {
        // At idle, once the bridge has added the listener and the burst is in.
        watch.pending = true;
        g_idle_add(AnnounceOnce, nullptr);
    }
    return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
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
    TheWatch().announce = announce;
    dbus_connection_add_filter(bus, OnSignal, nullptr, nullptr);
}

}  // namespace a11y
