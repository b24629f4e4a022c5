// The accessibility status of the session: org.a11y.Status on the session
// bus, asked with auto-start off, so that asking never starts the
// accessibility bus launcher that nobody needs; and whether the
// accessibility bus answers, so that the bridge never waits on a bus that
// does not. Each call waits at most kReplyTimeoutMs for its reply; a bus
// that accepts and never authenticates keeps libdbus waiting without bound,
// which is why the program asks on a thread it stops waiting for.
#include <dbus/dbus.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "dissolve/a11y/a11y_abi.h"

namespace {

constexpr int kReplyTimeoutMs = 500;

// True when the a{sv} at `entries` holds IsEnabled or ScreenReaderEnabled true.
bool AnyEnabled(DBusMessageIter* entries) {
    bool enabled = false;
    for (; dbus_message_iter_get_arg_type(entries) == DBUS_TYPE_DICT_ENTRY;
         dbus_message_iter_next(entries)) {
        DBusMessageIter entry, variant;
        dbus_message_iter_recurse(entries, &entry);
        const char* name = nullptr;
        dbus_message_iter_get_basic(&entry, &name);
        dbus_message_iter_next(&entry);
        dbus_message_iter_recurse(&entry, &variant);
        if (dbus_message_iter_get_arg_type(&variant) != DBUS_TYPE_BOOLEAN) continue;
        dbus_bool_t value = FALSE;
        dbus_message_iter_get_basic(&variant, &value);
        if (value && (!std::strcmp(name, "IsEnabled") || !std::strcmp(name, "ScreenReaderEnabled")))
            enabled = true;
    }
    return enabled;
}

// `call` sent with auto-start off, its reply or null after the timeout.
DBusMessage* Ask(DBusConnection* bus, DBusMessage* call) {
    if (!call) return nullptr;
    dbus_message_set_auto_start(call, FALSE);
    DBusError error;
    dbus_error_init(&error);
    DBusMessage* reply =
        dbus_connection_send_with_reply_and_block(bus, call, kReplyTimeoutMs, &error);
    dbus_message_unref(call);
    dbus_error_free(&error);
    return reply;
}

void Close(DBusConnection* bus) {
    dbus_connection_close(bus);
    dbus_connection_unref(bus);
}

// A private connection to the bus at `address`, or null. Its Hello is sent
// by hand: libdbus's own waits 25 s for a bus that never answers it.
DBusConnection* Connect(const char* address) {
    DBusError error;
    dbus_error_init(&error);
    DBusConnection* bus = dbus_connection_open_private(address, &error);
    dbus_error_free(&error);
    if (!bus) return nullptr;
    dbus_connection_set_exit_on_disconnect(bus, FALSE);
    DBusMessage* reply = Ask(bus, dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS,
                                                               DBUS_INTERFACE_DBUS, "Hello"));
    if (!reply) {
        Close(bus);
        return nullptr;
    }
    dbus_message_unref(reply);
    return bus;
}

bool AskStatus(DBusConnection* session) {
    DBusMessage* call = dbus_message_new_method_call("org.a11y.Bus", "/org/a11y/bus",
                                                     "org.freedesktop.DBus.Properties", "GetAll");
    const char* interface = "org.a11y.Status";
    if (call) dbus_message_append_args(call, DBUS_TYPE_STRING, &interface, DBUS_TYPE_INVALID);
    DBusMessage* reply = Ask(session, call);
    if (!reply) return false;
    bool enabled = false;
    DBusMessageIter args, entries;
    if (dbus_message_iter_init(reply, &args) &&
        dbus_message_iter_get_arg_type(&args) == DBUS_TYPE_ARRAY) {
        dbus_message_iter_recurse(&args, &entries);
        enabled = AnyEnabled(&entries);
    }
    dbus_message_unref(reply);
    return enabled;
}

// The accessibility bus's address, found as the bridge finds it.
std::string A11yBusAddress(DBusConnection* session, const char* root_address) {
    const char* address = std::getenv("AT_SPI_BUS_ADDRESS");
    if (address && *address) return address;
    if (root_address && std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        return root_address;
    DBusMessage* reply = Ask(session, dbus_message_new_method_call("org.a11y.Bus", "/org/a11y/bus",
                                                                   "org.a11y.Bus", "GetAddress"));
    if (!reply) return {};
    const char* asked = nullptr;
    std::string found;
    if (dbus_message_get_args(reply, nullptr, DBUS_TYPE_STRING, &asked, DBUS_TYPE_INVALID))
        found = asked;
    dbus_message_unref(reply);
    return found;
}

// Whether the bus the bridge will connect to answers in time.
bool A11yBusAnswers(DBusConnection* session, const char* root_address) {
    const std::string address = A11yBusAddress(session, root_address);
    if (address.empty()) return false;
    DBusConnection* bus = Connect(address.c_str());
    if (!bus) return false;
    Close(bus);
    return true;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int quadrel_a11y_status_enabled(
    const char* root_address) {
    // Without an address libdbus would try to launch a session bus itself.
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!address) return 0;
    DBusConnection* session = Connect(address);
    if (!session) return 0;
    const bool enabled = AskStatus(session) && A11yBusAnswers(session, root_address);
    Close(session);
    return enabled ? 1 : 0;
}
